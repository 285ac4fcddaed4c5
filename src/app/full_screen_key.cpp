#include "app/full_screen_key.h"

#include <QGuiApplication>
#include <QKeyEvent>

namespace {

bool isFullScreenKey(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    return key->key() == Qt::Key_F11 && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

FullScreenKey::FullScreenKey(QWindow *window) : QObject(window), m_window(window)
{
    // On the application, not the window: the application's filters see an
    // event before any filter a screen sets on the window.
    QGuiApplication::instance()->installEventFilter(this);
}

void FullScreenKey::toggle()
{
    if (!m_window)
        return;
    if (m_window->visibility() == QWindow::FullScreen) {
        m_window->setVisibility(m_left);
        return;
    }
    m_left = m_window->visibility() == QWindow::Maximized ? QWindow::Maximized : QWindow::Windowed;
    m_window->showFullScreen();
}

bool FullScreenKey::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window || !isFullScreenKey(event))
        return false;
    // A held key repeats: the window changes once per press.
    if (event->type() == QEvent::KeyPress && !static_cast<QKeyEvent *>(event)->isAutoRepeat())
        toggle();
    return true;
}
