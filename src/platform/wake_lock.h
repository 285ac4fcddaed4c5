#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QPointer>
#include <qcoro/qcorotask.h>

#include <optional>

// Keeps the display awake while anyone holds it: one request to the desktop's
// screen saver (org.freedesktop.ScreenSaver over D-Bus), made when the first
// holder takes hold and withdrawn when the last one lets go, whatever order
// they let go in. Without a bus or a screen saver on it the request fails
// within moments; the next change of holders tries again.
class WakeLock : public QObject
{
    Q_OBJECT

public:
    // One holder's claim, let go when destroyed or released.
    class Hold
    {
    public:
        Hold() = default;
        Hold(Hold &&other) noexcept;
        Hold &operator=(Hold &&other) noexcept;
        Hold(const Hold &) = delete;
        Hold &operator=(const Hold &) = delete;
        ~Hold() { release(); }

        void release();

    private:
        friend class WakeLock;
        explicit Hold(WakeLock &lock) : m_lock(&lock) {}

        QPointer<WakeLock> m_lock;
    };

    // On the desktop's session bus, connected at the first request.
    explicit WakeLock(QObject *parent = nullptr);
    // On the given bus (a private one, or one that is not connected).
    explicit WakeLock(const QDBusConnection &bus, QObject *parent = nullptr);

    [[nodiscard]] Hold hold();
    [[nodiscard]] int holders() const { return m_holders; }
    // True while the screen saver holds our request.
    [[nodiscard]] bool held() const { return m_cookie.has_value(); }

    // Done once the request follows the holders, or a try failed: true when it follows them.
    QCoro::Task<bool> settle();

signals:
    // Internal: the exchange with the bus is over for now.
    void settled();

private:
    [[nodiscard]] bool wanted() const { return m_holders > 0; }
    [[nodiscard]] QDBusConnection bus() const;
    void changeHolders(int change);
    // One exchange with the bus at a time, until the request follows the holders.
    QCoro::Task<> follow();

    std::optional<QDBusConnection> m_bus;
    int m_holders = 0;
    bool m_busy = false;
    std::optional<uint> m_cookie;
};
