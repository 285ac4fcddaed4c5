#pragma once

#include "logic/blocs/categories/channels/channel_list_model.h"
#include "logic/state_holder.h"
#include "repository/models/type_category.h"

#include <QCoroTask>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <variant>
#include <vector>

class IpTvApi;
class QJSEngine;
class QQmlEngine;

// Loads the streams of one category of any section.
struct GetLiveChannelsEvent
{
    QString categoryId;
    TypeCategory section;
};

struct ChannelsLoading
{};
struct ChannelsLiveSuccess
{
    std::vector<ChannelLive> channels;
};
struct ChannelsMovieSuccess
{
    std::vector<ChannelMovie> channels;
};
struct ChannelsSeriesSuccess
{
    std::vector<ChannelSerie> channels;
};
using ChannelsState =
    std::variant<ChannelsLoading, ChannelsLiveSuccess, ChannelsMovieSuccess, ChannelsSeriesSuccess>;

// The stream list of the category last asked for, whichever section. A newer
// event supersedes an older one still waiting: the older answer is dropped,
// so a slow first category never shows under the second one's title.
class ChannelsBloc : public StateHolder<ChannelsState>
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString kind READ kind NOTIFY stateChanged)
    Q_PROPERTY(QAbstractItemModel *channels READ channels CONSTANT)

public:
    enum Section { Live, Movies, Series };
    Q_ENUM(Section)

    explicit ChannelsBloc(const IpTvApi &ipTvApi, QObject *parent = nullptr);

    // The application's one instance, kept by the state holder registry.
    static ChannelsBloc *create(QQmlEngine *, QJSEngine *);

    void add(GetLiveChannelsEvent event) { onGetChannels(std::move(event)); }
    Q_INVOKABLE void getChannels(const QString &categoryId, ChannelsBloc::Section section);

    // "ChannelsLoading", "ChannelsLiveSuccess", "ChannelsMovieSuccess" or "ChannelsSeriesSuccess".
    [[nodiscard]] QString kind() const;
    [[nodiscard]] ChannelListModel *channels() { return &m_model; }

private:
    QCoro::Task<> onGetChannels(GetLiveChannelsEvent event);
    template <class Record>
    QCoro::Task<std::vector<Record>> load(const GetLiveChannelsEvent &event) const;

    const IpTvApi &m_ipTvApi;
    // Counts the events; an answer to any but the last is stale.
    std::uint64_t m_lastEvent = 0;
    ChannelListModel m_model;
};
