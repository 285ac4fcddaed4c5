/*
 * Keeps an event filter installed on the window the item is in for as long as it is active:
 * setActive() and a change of window both go through rewatch(), which moves the filter and updates
 * m_watched.
 */
#include "presentation/window_input_filter.h"

WindowInputFilter::WindowInputFilter(QQuickItem *parent) : QQuickItem(parent) {}

WindowInputFilter::~WindowInputFilter()
{
    if (m_watched)
        m_watched->removeEventFilter(this);
}

void WindowInputFilter::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    rewatch(window());
    emit activeChanged();
}

bool WindowInputFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_watched && m_active && filterWindowEvent(event))
        return true;
    return QQuickItem::eventFilter(watched, event);
}

void WindowInputFilter::itemChange(ItemChange change, const ItemChangeData &value)
{
    // The new window is null when the item leaves its scene, which ends the watching.
    if (change == ItemSceneChange)
        rewatch(value.window);
    QQuickItem::itemChange(change, value);
}

void WindowInputFilter::rewatch(QQuickWindow *window)
{
    const bool wasWatching = m_watched;
    if (m_watched)
        m_watched->removeEventFilter(this);
    m_watched = m_active ? window : nullptr;
    if (m_watched)
        m_watched->installEventFilter(this);
    // Also called when one window replaces another, but not when nothing was watched before or
    // after.
    if (wasWatching || m_watched)
        watchingChanged();
}
