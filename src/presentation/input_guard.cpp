#include "input_guard.h"

#include <QEvent>

bool InputGuard::filterWindowEvent(QEvent *event)
{
    return event->isInputEvent() || event->type() == QEvent::ShortcutOverride;
}
