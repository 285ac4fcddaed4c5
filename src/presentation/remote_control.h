#pragma once

#include "presentation/spatial_navigation.h"

#include <QPointer>
#include <QQuickItem>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

// Drives the whole window with the keys of a remote control. It sees only the
// key presses that no item took (at the window's root item, or at the focused
// popup, which keeps all keys from the items below it), so screens with key
// handling of their own keep them, and it acts on each press at most once:
// - an arrow key moves the focus to the nearest focusable control in that
//   direction (inside a list or grid the view moves by index itself);
// - the select key activates the focused control, exactly as a click does;
// - Page Up and Page Down move the current cell of a list or grid by a
//   screenful, Home and End to its first and last cell;
// - Escape and the platform's back key ask for "back";
// - when the focused control goes away while its screen stays, the nearest
//   control left takes the focus.
class RemoteControl : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    // Where the focus goes when nothing in the window has it yet.
    Q_PROPERTY(QQuickItem *currentScreen READ currentScreen WRITE setCurrentScreen NOTIFY
                   currentScreenChanged)

public:
    explicit RemoteControl(QQuickItem *parent = nullptr);
    ~RemoteControl() override;

    [[nodiscard]] QQuickItem *currentScreen() const { return m_currentScreen; }
    void setCurrentScreen(QQuickItem *screen);

    // Moves the focus one step towards Qt::Key_Left/Right/Up/Down; false when
    // there is nothing in that direction.
    Q_INVOKABLE bool moveFocus(int key);
    // Activates the focused control; false when it cannot be activated.
    Q_INVOKABLE bool activateFocused();

signals:
    void currentScreenChanged();
    void backRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void watchWindow(QQuickWindow *window);
    bool pageFocusedView(PageMove move);
    [[nodiscard]] QQuickItem *navigationRoot(QQuickItem *from) const;
    // No control has the focus: nothing, a hidden or disabled item, or one
    // that is neither a control nor in one (a screen, a loader).
    [[nodiscard]] bool isLost(QQuickItem *item) const;
    void followFocus();
    void refocusIfLost();

    QPointer<QQuickWindow> m_watchedWindow;
    QPointer<QQuickItem> m_watchedRoot;
    QPointer<QQuickItem> m_currentScreen;
    // The last control that had the focus, where it was and the screen or
    // popup it belonged to.
    QPointer<QQuickItem> m_focused;
    QRectF m_focusedRect;
    QPointer<QQuickItem> m_focusedRoot;
    // The control that had the focus before it was lost.
    QPointer<QQuickItem> m_lostFrom;
    QTimer m_refocus;
};
