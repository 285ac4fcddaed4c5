#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

// Sees the input events of its window before any item does, while active. A
// filter made active later sees them before one made active earlier.
class WindowInputFilter : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)

public:
    explicit WindowInputFilter(QQuickItem *parent = nullptr);
    ~WindowInputFilter() override;

    [[nodiscard]] bool active() const { return m_active; }
    void setActive(bool active);

signals:
    void activeChanged();

protected:
    // True keeps the event from the window's items (and from filters that
    // see it later).
    virtual bool filterWindowEvent(QEvent *event) = 0;
    // The filter starts or stops seeing events.
    virtual void watchingChanged() {}

    bool eventFilter(QObject *watched, QEvent *event) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void rewatch(QQuickWindow *window);

    bool m_active = false;
    QPointer<QQuickWindow> m_watched;
};
