#pragma once

#include <QObject>
#include <QPointer>
#include <QWindow>

// F11 switches the window to full screen and back to what it was before. The
// key is taken before the window delivers it, so no screen, text field or
// dialog, nor a screen's guard against input while it waits, keeps it from
// working, and no item ever sees it.
class FullScreenKey : public QObject
{
    Q_OBJECT

public:
    // Watches the application's input for the window; lives as long as the window.
    explicit FullScreenKey(QWindow *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void toggle();

    QPointer<QWindow> m_window;
    // What the window was before full screen: it goes back to that.
    QWindow::Visibility m_left = QWindow::Windowed;
};
