#pragma once

#include <QList>
#include <QString>

// Kinds of source a free channel can come from.
enum class Source { iptv };

// One free channel: its name is also its identity among the favourites.
struct Channel
{
    QString name;
    // An HLS playlist.
    QString url;
    Source source = Source::iptv;
    QString website;
};

// The free channels, in the order they are shown.
class Channels
{
public:
    // The built-in list.
    Channels();
    explicit Channels(QList<Channel> channels) : m_channels(std::move(channels)) {}

    [[nodiscard]] const QList<Channel> &channels() const { return m_channels; }

private:
    QList<Channel> m_channels;
};
