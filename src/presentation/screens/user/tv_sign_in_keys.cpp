#include "presentation/screens/user/tv_sign_in_keys.h"

#include "helpers/log.h"

#include <QKeyEvent>

#include <algorithm>

void TvSignInKeys::setIndex(int index)
{
    index = std::clamp(index, 0, kLoginIndex);
    if (m_index == index)
        return;
    m_index = index;
    emit indexChanged();
}

void TvSignInKeys::setBelow(int below)
{
    below = std::clamp(below, 0, kControlsBelow);
    if (m_below == below)
        return;
    m_below = below;
    emit belowChanged();
}

bool TvSignInKeys::filterWindowEvent(QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    auto *keyEvent = static_cast<QKeyEvent *>(event);
    const int key = keyEvent->key();
    if (event->type() == QEvent::KeyPress) {
        m_held.insert(key);
    } else if (keyEvent->isAutoRepeat()) {
        // A held key repeats as release-press pairs: the press is the repeat.
        return key == Qt::Key_Down || key == Qt::Key_Up;
    } else {
        m_held.remove(key);
    }
    act();
    switch (key) {
    case Qt::Key_Down:
    case Qt::Key_Up:
        // The listener moves the selection; the focus stays where it is.
        return true;
    case Qt::Key_Select:
        // Below the form, the focused control takes the key itself (a button
        // clicks on its release).
        return m_below == 0;
    default:
        return false;
    }
}

void TvSignInKeys::act()
{
    writeLog(QStringLiteral("EVENT"));
    if (m_held.contains(Qt::Key_Down)) {
        writeLog(QStringLiteral("downd"));
        if (m_index == kLoginIndex)
            setBelow(m_below + 1);
        setIndex(m_index + 1);
    } else if (m_held.contains(Qt::Key_Up)) {
        writeLog(QStringLiteral("up"));
        if (m_below > 0)
            setBelow(m_below - 1);
        else
            setIndex(m_index - 1);
    } else if (m_held.contains(Qt::Key_Select)) {
        writeLog(QStringLiteral("enter"));
        if (m_below > 0)
            return;
        if (m_index < kLoginIndex) {
            emit focusInputRequested(m_index);
        } else {
            writeLog(QStringLiteral("Login"));
            emit loginRequested();
        }
    }
}
