/*
 * Runs one player at a time through asynchronous opening, playback, reconnecting and release.
 * open() takes the hold, makes the player and leaves startOnceReady() running; player changes
 * arrive in onPlayerChanged(), which may start reconnect(). Both coroutines can outlive the player
 * or the session, so after each wait they check that their player is still m_player before going
 * on. stop(), close() and the destructor move the player out into releaseInOrder(), which makes
 * those checks fail. m_playing carries the wish to play across the waits.
 */
#include "presentation/player_session.h"

#include "platform/media_engine.h"
#include "platform/media_player.h"

#include <QPointer>
#include <QTimer>
#include <qcoro/qcorotimer.h>

namespace {

// The player lives on in here until the engine has let go of it.
QCoro::Task<> releaseInOrder(std::unique_ptr<MediaPlayer> player, WakeLock::Hold wakeHold)
{
    QCoro::Task<> releasing = player->release();
    co_await releasing;
    wakeHold.release();
}

} // namespace

PlayerSession::PlayerSession(QObject *parent) : QObject(parent) {}

PlayerSession::~PlayerSession()
{
    release();
}

bool PlayerSession::open(WakeLock &wakeLock, const QString &address)
{
    return open(wakeLock, address, MediaEngine::instance().defaultOptions(), true);
}

bool PlayerSession::open(WakeLock &wakeLock, const QString &address,
                         const MediaPlayerOptions &options, bool autostart)
{
    if (m_closed || m_player)
        return false;
    // Taken before the previous hold goes: the display never sleeps between players.
    m_wakeHold = wakeLock.hold();
    if (m_failed || m_playing != autostart) {
        m_failed = false;
        m_playing = autostart;
        emit changed();
    }
    m_player = std::make_unique<MediaPlayer>(address, options);
    connect(m_player.get(), &MediaPlayer::changed, this, &PlayerSession::onPlayerChanged);
    emit playerChanged();
    // Not awaited: open() returns true before it is known whether the address opens; a failure
    // comes through openFailed().
    startOnceReady(m_player.get());
    return true;
}

QCoro::Task<> PlayerSession::startOnceReady(MediaPlayer *player)
{
    QPointer<PlayerSession> self(this);
    // A player being released may still be alive, so a null check alone isn't enough; the later
    // comparison with m_player catches it.
    QPointer<MediaPlayer> opening(player);
    QCoro::Task<> initialising = player->initialise();
    QString failure;
    try {
        co_await initialising;
    } catch (const MediaError &error) {
        failure = QString::fromUtf8(error.what());
    }
    // A player released meanwhile is not this session's any more.
    if (!self || !opening || m_player.get() != opening.data())
        co_return;
    // Tests for null, not empty: an error with an empty text still counts as a failure.
    if (!failure.isNull()) {
        m_failed = true;
        emit changed();
        emit openFailed(failure);
    } else if (m_playing) {
        m_player->play();
    }
}

void PlayerSession::setReconnectSchedule(std::optional<ReconnectSchedule> schedule)
{
    m_reconnectSchedule = std::move(schedule);
}

// m_player is set here, since stop() and release() disconnect before they move it away.
void PlayerSession::onPlayerChanged()
{
    // Broke off while it played: not a pause of the user's.
    if (m_reconnectSchedule && !m_reconnecting && m_playing && m_player->initialised() &&
        m_player->ended())
        reconnect(m_player.get());
    emit playerUpdated();
}

QCoro::Task<> PlayerSession::reconnect(MediaPlayer *player)
{
    QPointer<PlayerSession> self(this);
    QPointer<MediaPlayer> broken(player);
    // A copy, so a schedule replaced or removed during the waits doesn't affect this run.
    const ReconnectSchedule schedule = *m_reconnectSchedule;
    const auto began = std::chrono::steady_clock::now();
    // Set before any signal goes out: it keeps onPlayerChanged() from starting a second run while
    // this one reopens the player.
    m_reconnecting = true;
    emit changed();
    for (std::size_t attempt = 0;; ++attempt) {
        const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - began);
        const std::optional<std::chrono::milliseconds> delay =
            schedule.delayBefore(attempt, elapsed);
        // No delay ends the run; the elapsed time includes the failed attempts, not just the
        // waits.
        if (!delay)
            break;
        QTimer wait;
        wait.setSingleShot(true);
        wait.start(*delay);
        co_await wait;
        // Stopped, closed or another channel meanwhile: no attempt follows.
        if (!self || !broken || m_player.get() != broken.data())
            co_return;
        bool reopened = true;
        try {
            QCoro::Task<> reopening = player->reopen();
            co_await reopening;
        } catch (const MediaError &) {
            reopened = false;
        }
        if (!self || !broken || m_player.get() != broken.data())
            co_return;
        if (reopened) {
            m_reconnecting = false;
            emit changed();
            // Read only now, as the user may have paused during the waits.
            if (m_playing)
                player->play();
            co_return;
        }
    }
    m_reconnecting = false;
    m_failed = true;
    emit changed();
    emit openFailed(QStringLiteral("stream lost, reconnecting gave up"));
}

void PlayerSession::togglePlaying()
{
    setPlaying(!m_playing);
}

void PlayerSession::setPlaying(bool playing)
{
    if (!m_player || m_failed || playing == m_playing)
        return;
    m_playing = playing;
    // Before that, only m_playing changes, and startOnceReady() acts on it.
    if (m_player->initialised())
        m_player->setPlaying(m_playing);
    emit changed();
}

void PlayerSession::stop()
{
    if (m_reconnecting) {
        m_reconnecting = false;
        emit changed();
    }
    if (!m_player)
        return;
    disconnect(m_player.get(), nullptr, this, nullptr);
    // An empty hold goes along, so m_wakeHold stays with the session and the display stays awake.
    releaseInOrder(std::move(m_player), WakeLock::Hold());
    emit playerChanged();
}

void PlayerSession::close()
{
    if (m_closed)
        return;
    m_closed = true;
    // Stopped before: no player to wait for, the hold goes now.
    if (!m_player) {
        m_wakeHold.release();
        return;
    }
    release();
    emit playerChanged();
}

// Shared by close() and the destructor, so it emits nothing; close() signals afterwards.
void PlayerSession::release()
{
    if (!m_player)
        return;
    disconnect(m_player.get(), nullptr, this, nullptr);
    releaseInOrder(std::move(m_player), std::move(m_wakeHold));
}
