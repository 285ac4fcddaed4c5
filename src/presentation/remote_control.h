#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// Drives the whole window with the keys of a remote control. It sees only the
// key presses that no item took (at the window's root item, or at the focused
// popup, which keeps all keys from the items below it), so screens with key
// handling of their own keep them, and it acts on each press at most once:
// - an arrow key moves the focus to the nearest focusable control in that
//   direction (inside a list or grid the view moves by index itself);
// - the select key activates the focused control, exactly as a click does;
// - Escape and the platform's back key ask for "back".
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
    [[nodiscard]] QQuickItem *navigationRoot(QQuickItem *from) const;

    QPointer<QQuickWindow> m_watchedWindow;
    QPointer<QQuickItem> m_watchedRoot;
    QPointer<QQuickItem> m_currentScreen;
};
