#pragma once

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class MediaPlayer;

// The sound and subtitle tracks of a player, for the screens' track choice:
// each as a map of id, label (language and title as libmpv reports them) and
// selected; the subtitles begin with "Off" (id 0). A choice applies at once.
class PlayerTracks : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_MOC_INCLUDE("platform/media_player.h")
    Q_PROPERTY(MediaPlayer *player READ player WRITE setPlayer NOTIFY playerChanged)
    // More than one sound track, or any subtitle track.
    Q_PROPERTY(bool hasChoice READ hasChoice NOTIFY tracksChanged)
    Q_PROPERTY(QVariantList audio READ audio NOTIFY tracksChanged)
    Q_PROPERTY(QVariantList subtitles READ subtitles NOTIFY tracksChanged)

public:
    using QObject::QObject;

    [[nodiscard]] MediaPlayer *player() const { return m_player; }
    void setPlayer(MediaPlayer *player);
    [[nodiscard]] bool hasChoice() const;
    [[nodiscard]] QVariantList audio() const { return m_audio; }
    [[nodiscard]] QVariantList subtitles() const { return m_subtitles; }

    Q_INVOKABLE void chooseAudio(qlonglong id);
    // 0: no subtitles.
    Q_INVOKABLE void chooseSubtitle(qlonglong id);

signals:
    void playerChanged();
    void tracksChanged();

private:
    void readTracks();

    QPointer<MediaPlayer> m_player;
    QVariantList m_audio;
    QVariantList m_subtitles;
};
