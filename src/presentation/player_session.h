#pragma once

#include "platform/wake_lock.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <memory>

class MediaPlayer;

// The playback of a screen that plays, owned by that screen: a player for
// one address, made with the wake lock held and started once it is ready
// (unless paused meanwhile). Closing releases the player, and only once the
// engine has let go of it does the hold go. An opening that ends after the
// session closed, or after its screen went, starts nothing.
class PlayerSession : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Sessions belong to the screens that play")
    Q_MOC_INCLUDE("platform/media_player.h")
    // From open() until close().
    Q_PROPERTY(MediaPlayer *player READ player NOTIFY playerChanged)
    Q_PROPERTY(bool playing READ playing NOTIFY changed)
    // The stream could not be opened.
    Q_PROPERTY(bool failed READ failed NOTIFY changed)

public:
    explicit PlayerSession(QObject *parent = nullptr);
    // Closes without a signal: the screen around it is already going.
    ~PlayerSession() override;

    // Holds `wakeLock` and makes the player; false, doing nothing, while a
    // player is open or once closed.
    bool open(WakeLock &wakeLock, const QString &address);
    // Pauses or resumes; nothing without a player or once it failed.
    Q_INVOKABLE void togglePlaying();
    // The player goes, then the hold; nothing opens after.
    void close();

    [[nodiscard]] MediaPlayer *player() const { return m_player.get(); }
    [[nodiscard]] bool playing() const { return m_playing; }
    [[nodiscard]] bool failed() const { return m_failed; }
    [[nodiscard]] bool closed() const { return m_closed; }

signals:
    void playerChanged();
    void changed();
    // The player's own value moved on: initialised, playing, position, duration.
    void playerUpdated();

private:
    QCoro::Task<> startOnceReady(MediaPlayer *player);
    void release();

    std::unique_ptr<MediaPlayer> m_player;
    WakeLock::Hold m_wakeHold;
    bool m_playing = true;
    bool m_failed = false;
    bool m_closed = false;
};
