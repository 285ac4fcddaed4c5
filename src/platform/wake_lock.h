#pragma once

#include <QObject>
#include <qcoro/qcorotask.h>

#include <optional>

// Keeps the display awake: one request for the whole process, held by the
// desktop's screen saver (org.freedesktop.ScreenSaver over the session bus).
// Switching it on while on, or off while off, changes nothing. Without a
// session bus or a screen saver on it the operations fail within moments.
class WakeLock : public QObject
{
    Q_OBJECT

public:
    static WakeLock &instance();

    // Both return whether the lock now is in the asked state.
    QCoro::Task<bool> enable();
    QCoro::Task<bool> disable();

    // True while the screen saver holds our request.
    [[nodiscard]] bool held() const { return m_cookie.has_value(); }

signals:
    // Internal: the request reached the state last asked for (or failed).
    void settled();

private:
    WakeLock() = default;
    QCoro::Task<bool> request(bool on);

    bool m_wanted = false;
    bool m_busy = false;
    std::optional<uint> m_cookie;
};
