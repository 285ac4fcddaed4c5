/*
 * Looks up one channel of the store by its position and runs the page that plays it. Name, website
 * and the address to play are read from the store at each call, so nothing about the channel is
 * cached here. Title bar, window mode and orientations change together on a tap, and the session's
 * closed state ends both tapping and leaving. The window's earlier mode is held only while the
 * page itself has made it full screen.
 */
#include "presentation/screens/free/channel_page_logic.h"

#include "logic/free/storage_provider.h"
#include "platform/platform_services.h"
#include "platform/system_chrome.h"
#include "presentation/service_directory.h"

namespace {

using Orientation = SystemChrome::Orientation;

// Null without a store or for a position outside the list, such as the initial -1.
const Channel *channelAt(const StorageProvider *storage, int position)
{
    if (!storage)
        return nullptr;
    const QList<Channel> &list = storage->channels().channels();
    return position >= 0 && position < list.size() ? &list.at(position) : nullptr;
}

} // namespace

ChannelPageLogic::ChannelPageLogic(QObject *parent) : QObject(parent) {}

ChannelPageLogic::ChannelPageLogic(PlatformServices &services, QObject *parent)
    : QObject(parent), m_services(&services)
{}

void ChannelPageLogic::classBegin()
{
    // The QML constructor leaves the services null, and open() dereferences them; QML calls this
    // before it sets any property.
    m_services = &ServiceDirectory::current().platformServices();
}

ChannelPageLogic::~ChannelPageLogic()
{
    // No signal from here: the page around it is already going. The session
    // releases the player after.
    restoreWindowMode();
}

void ChannelPageLogic::setStorage(StorageProvider *storage)
{
    if (m_storage == storage)
        return;
    m_storage = storage;
    // Name and website both derive from store and position, so one signal covers them all.
    emit channelChanged();
}

void ChannelPageLogic::setPosition(int position)
{
    if (m_position == position)
        return;
    m_position = position;
    emit channelChanged();
}

void ChannelPageLogic::setWindow(QWindow *window)
{
    if (m_window == window)
        return;
    m_window = window;
    emit windowChanged();
}

QString ChannelPageLogic::name() const
{
    const Channel *channel = channelAt(m_storage, m_position);
    return channel ? channel->name : QString();
}

QString ChannelPageLogic::website() const
{
    const Channel *channel = channelAt(m_storage, m_position);
    return channel ? channel->website : QString();
}

void ChannelPageLogic::open()
{
    if (const Channel *channel = channelAt(m_storage, m_position))
        m_session.open(m_services->wakeLock(), channel->url);
}

void ChannelPageLogic::toggleTitleBar()
{
    if (m_session.closed())
        return;
    m_titleBarVisible = !m_titleBarVisible;
    if (m_titleBarVisible) {
        restoreWindowMode();
        SystemChrome::setPreferredOrientations({Orientation::PortraitUp, Orientation::LandscapeLeft,
                                                Orientation::PortraitDown,
                                                Orientation::LandscapeRight});
    } else {
        enterFullScreen();
        SystemChrome::setPreferredOrientations(
            {Orientation::LandscapeLeft, Orientation::LandscapeRight});
    }
    emit changed();
}

void ChannelPageLogic::closeBanner()
{
    m_bannerVisible = false;
    emit changed();
}

void ChannelPageLogic::enterFullScreen()
{
    if (!m_window)
        return;
    // A window the user made full screen stays so afterwards.
    const QWindow::Visibility found = m_window->visibility();
    if (found == QWindow::FullScreen)
        return;
    // A maximized window is stored as Maximized here and gets that back on the next tap; one found
    // full screen stores nothing, so restoring leaves it alone.
    m_foundVisibility = found;
    m_window->showFullScreen();
}

void ChannelPageLogic::restoreWindowMode()
{
    if (m_window && m_foundVisibility)
        m_window->setVisibility(*m_foundVisibility);
    // Forgetting the mode makes a second call harmless, as when the destructor runs after leave().
    m_foundVisibility.reset();
}

void ChannelPageLogic::leave()
{
    if (m_session.closed())
        return;
    restoreWindowMode();
    m_session.close();
}
