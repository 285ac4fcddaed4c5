#pragma once

#include "presentation/window_input_filter.h"

#include <QtQml/qqmlregistration.h>

// While active, no key, pointer or wheel event reaches the window's items:
// a screen waiting for an answer takes no input, back included. The back key
// is reported, so that the wait can be given up.
class InputGuard : public WindowInputFilter
{
    Q_OBJECT
    QML_ELEMENT

public:
    using WindowInputFilter::WindowInputFilter;

signals:
    void backPressed();

protected:
    bool filterWindowEvent(QEvent *event) override;
};
