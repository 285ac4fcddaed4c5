/*
 * Reports a fresh Escape or Back press, then claims that event like all other input.
 */
#include "presentation/input_guard.h"

#include <QKeyEvent>

bool InputGuard::filterWindowEvent(QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<const QKeyEvent *>(event);
        // Auto-repeat is skipped, so a held key reports once.
        if ((key->key() == Qt::Key_Escape || key->key() == Qt::Key_Back) && !key->isAutoRepeat())
            emit backPressed();
    }
    return event->isInputEvent() || event->type() == QEvent::ShortcutOverride;
}
