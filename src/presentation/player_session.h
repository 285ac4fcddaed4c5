#pragma once

#include "platform/media_player_options.h"
#include "platform/wake_lock.h"
#include "presentation/reconnect_schedule.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

class MediaPlayer;

// The playback of a screen that plays, owned by that screen: a player for
// one address at a time, made with the wake lock held and started once it is
// ready (unless paused meanwhile). Stopping releases the player and keeps the
// hold for the next one; closing releases the player, and only once the
// engine has let go of it does the hold go. An opening that ends after its
// player was stopped, the session closed or its screen went, starts nothing.
// With a reconnect schedule (live streams), a stream that breaks off while it
// plays is opened again by itself on the schedule; stopping or closing ends
// the attempts at once, and once the schedule runs out the session fails.
class PlayerSession : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Sessions belong to the screens that play")
    Q_MOC_INCLUDE("platform/media_player.h")
    // From open() until stop() or close().
    Q_PROPERTY(MediaPlayer *player READ player NOTIFY playerChanged)
    Q_PROPERTY(bool playing READ playing NOTIFY changed)
    // The stream could not be opened.
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    // The stream broke off and is being opened again.
    Q_PROPERTY(bool reconnecting READ reconnecting NOTIFY changed)

public:
    explicit PlayerSession(QObject *parent = nullptr);
    // Closes without a signal: the screen around it is already going.
    ~PlayerSession() override;

    // Holds `wakeLock` and makes the player, playing and not failed; false,
    // doing nothing, while a player is open or once closed.
    bool open(WakeLock &wakeLock, const QString &address);
    // As open(), with the player's own options; paused until setPlaying(true)
    // unless `autostart`.
    bool open(WakeLock &wakeLock, const QString &address, const MediaPlayerOptions &options,
              bool autostart);
    // The player goes; the hold stays for the next open().
    void stop();
    // Pauses or resumes; nothing without a player or once it failed.
    Q_INVOKABLE void togglePlaying();
    // Plays or pauses; before the player is ready, what it does once ready.
    Q_INVOKABLE void setPlaying(bool playing);
    // The player goes, then the hold; nothing opens after.
    void close();
    // None (the default): a stream that breaks off stays where it stopped.
    void setReconnectSchedule(std::optional<ReconnectSchedule> schedule);

    [[nodiscard]] MediaPlayer *player() const { return m_player.get(); }
    [[nodiscard]] bool playing() const { return m_playing; }
    [[nodiscard]] bool failed() const { return m_failed; }
    [[nodiscard]] bool closed() const { return m_closed; }
    [[nodiscard]] bool reconnecting() const { return m_reconnecting; }

signals:
    void playerChanged();
    void changed();
    // The player's own value moved on: initialised, playing, position, duration.
    void playerUpdated();
    // The player could not be opened (after changed()).
    void openFailed(const QString &reason);

private:
    QCoro::Task<> startOnceReady(MediaPlayer *player);
    void onPlayerChanged();
    QCoro::Task<> reconnect(MediaPlayer *player);
    void release();

    std::unique_ptr<MediaPlayer> m_player;
    WakeLock::Hold m_wakeHold;
    bool m_playing = true;
    bool m_failed = false;
    bool m_closed = false;
    std::optional<ReconnectSchedule> m_reconnectSchedule;
    bool m_reconnecting = false;
};
