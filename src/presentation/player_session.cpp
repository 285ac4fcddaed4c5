#include "presentation/player_session.h"

#include "platform/media_engine.h"
#include "platform/media_player.h"

#include <QPointer>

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
    connect(m_player.get(), &MediaPlayer::changed, this, &PlayerSession::playerUpdated);
    emit playerChanged();
    startOnceReady(m_player.get());
    return true;
}

QCoro::Task<> PlayerSession::startOnceReady(MediaPlayer *player)
{
    QPointer<PlayerSession> self(this);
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
    if (!failure.isNull()) {
        m_failed = true;
        emit changed();
        emit openFailed(failure);
    } else if (m_playing) {
        m_player->play();
    }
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
    if (m_player->initialised())
        m_player->setPlaying(m_playing);
    emit changed();
}

void PlayerSession::stop()
{
    if (!m_player)
        return;
    disconnect(m_player.get(), nullptr, this, nullptr);
    releaseInOrder(std::move(m_player), WakeLock::Hold());
    emit playerChanged();
}

void PlayerSession::close()
{
    if (m_closed)
        return;
    m_closed = true;
    if (!m_player)
        return;
    release();
    emit playerChanged();
}

void PlayerSession::release()
{
    if (!m_player)
        return;
    disconnect(m_player.get(), nullptr, this, nullptr);
    releaseInOrder(std::move(m_player), std::move(m_wakeHold));
}
