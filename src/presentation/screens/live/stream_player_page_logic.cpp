#include "presentation/screens/live/stream_player_page_logic.h"

#include "helpers/log.h"
#include "platform/media_player.h"
#include "platform/platform_services.h"

StreamPlayerPageLogic::StreamPlayerPageLogic(QObject *parent) : QObject(parent) {}

StreamPlayerPageLogic::StreamPlayerPageLogic(PlatformServices &services, QObject *parent)
    : QObject(parent), m_wakeHold(services.wakeLock().hold())
{}

void StreamPlayerPageLogic::classBegin()
{
    // Let go with the page: the live channels screen drops it when it closes.
    m_wakeHold = PlatformServices::of(*this).wakeLock().hold();
}

void StreamPlayerPageLogic::setPlayer(MediaPlayer *player)
{
    if (m_player == player)
        return;
    m_player = player;
    m_playing = m_controlsVisible = m_bannerVisible = true;
    emit playerChanged();
    emit changed();
}

void StreamPlayerPageLogic::setFullStream(bool fullStream)
{
    if (m_fullStream == fullStream)
        return;
    m_fullStream = fullStream;
    emit changed();
}

void StreamPlayerPageLogic::click()
{
    writeLog(QStringLiteral("click"));
    m_controlsVisible = !m_controlsVisible;
    emit changed();
}

void StreamPlayerPageLogic::togglePlaying()
{
    m_playing = !m_playing;
    if (m_player)
        m_player->setPlaying(m_playing);
    emit changed();
}

void StreamPlayerPageLogic::closeBanner()
{
    m_bannerVisible = false;
    emit changed();
}
