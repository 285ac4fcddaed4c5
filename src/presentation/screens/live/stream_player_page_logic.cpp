/*
 * Keeps the flags for the controls and banner of the live picture in step with the session's
 * player. setSession() follows playerChanged, and onPlayerChanged() sets the flags according to
 * whether the channel changes by zapping.
 */
#include "presentation/screens/live/stream_player_page_logic.h"

#include "helpers/log.h"

StreamPlayerPageLogic::StreamPlayerPageLogic(QObject *parent) : QObject(parent) {}

void StreamPlayerPageLogic::setSession(PlayerSession *session)
{
    if (m_session == session)
        return;
    // Otherwise the former session's player changes would go on altering this page's flags.
    if (m_session)
        disconnect(m_session, nullptr, this, nullptr);
    m_session = session;
    if (session)
        connect(session, &PlayerSession::playerChanged, this,
                &StreamPlayerPageLogic::onPlayerChanged);
    emit sessionChanged();
}

void StreamPlayerPageLogic::onPlayerChanged()
{
    // Checked before the player, so the controls hide as soon as the old one goes.
    if (m_zapping) {
        m_controlsVisible = false;
        emit changed();
        return;
    }
    // A player that went away changes nothing; the flags are set when the next one comes.
    if (!m_session->player())
        return;
    m_controlsVisible = m_bannerVisible = true;
    emit changed();
}

void StreamPlayerPageLogic::setZapping(bool zapping)
{
    if (m_zapping == zapping)
        return;
    m_zapping = zapping;
    emit changed();
}

void StreamPlayerPageLogic::showControls()
{
    if (m_controlsVisible)
        return;
    m_controlsVisible = true;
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

void StreamPlayerPageLogic::closeBanner()
{
    m_bannerVisible = false;
    emit changed();
}
