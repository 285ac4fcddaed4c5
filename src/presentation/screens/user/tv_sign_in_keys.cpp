#include "presentation/screens/user/tv_sign_in_keys.h"

#include "helpers/log.h"

#include <QKeyEvent>

#include <algorithm>

namespace {

bool isMove(int key)
{
    return key == Qt::Key_Down || key == Qt::Key_Up || key == Qt::Key_Tab || key == Qt::Key_Backtab;
}

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// A key that puts text into a field: a printable character without a
// shortcut's modifier, or a paste.
bool typesText(const QKeyEvent &event)
{
    if (event.matches(QKeySequence::Paste))
        return true;
    const QString text = event.text();
    return !text.isEmpty() && text.at(0).isPrint() &&
           !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

} // namespace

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
    const bool press = event->type() == QEvent::KeyPress;
    if (press) {
        m_held.insert(key);
    } else if (keyEvent->isAutoRepeat()) {
        // A held key repeats as release-press pairs: the press is the repeat.
        return isMove(key);
    } else {
        m_held.remove(key);
    }
    act();
    if (isMove(key))
        // The listener moves the selection; the focus stays where it is (Tab
        // would put it in an input that is not selected and takes no text).
        return true;
    if (key == Qt::Key_Select)
        // Below the form, the focused control takes the key itself (a button
        // clicks on its release).
        return m_below == 0;
    if (isEnter(key)) {
        if (press && m_below > 0 && !keyEvent->isAutoRepeat())
            emit pressBelowRequested();
        return true;
    }
    // Typing on a selected input that lacks the keyboard focus: the input
    // takes the focus first, then the key.
    if (press && m_below == 0 && m_index < kLoginIndex && typesText(*keyEvent))
        emit focusInputRequested(m_index);
    return false;
}

void TvSignInKeys::act()
{
    writeLog(QStringLiteral("EVENT"));
    if (m_held.contains(Qt::Key_Down) || m_held.contains(Qt::Key_Tab)) {
        writeLog(QStringLiteral("downd"));
        if (m_index == kLoginIndex)
            setBelow(m_below + 1);
        setIndex(m_index + 1);
    } else if (m_held.contains(Qt::Key_Up) || m_held.contains(Qt::Key_Backtab)) {
        writeLog(QStringLiteral("up"));
        if (m_below > 0)
            setBelow(m_below - 1);
        else
            setIndex(m_index - 1);
    } else if (m_held.contains(Qt::Key_Select) || m_held.contains(Qt::Key_Return) ||
               m_held.contains(Qt::Key_Enter)) {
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
