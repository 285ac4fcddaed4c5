#include "platform/wake_lock.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <qcoro/qcorodbuspendingcall.h>
#include <qcoro/qcorosignal.h>

namespace {

constexpr int kCallTimeoutMs = 3000;

QDBusMessage screenSaverCall(const QString &method)
{
    return QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.ScreenSaver"),
                                          QStringLiteral("/org/freedesktop/ScreenSaver"),
                                          QStringLiteral("org.freedesktop.ScreenSaver"), method);
}

QCoro::Task<std::optional<uint>> inhibit()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        co_return std::nullopt;
    QDBusMessage call = screenSaverCall(QStringLiteral("Inhibit"));
    call << QStringLiteral("Lumaro") << QStringLiteral("Playing video");
    const QDBusPendingReply<uint> reply = co_await bus.asyncCall(call, kCallTimeoutMs);
    if (reply.isError())
        co_return std::nullopt;
    co_return reply.value();
}

QCoro::Task<> uninhibit(uint cookie)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        co_return;
    QDBusMessage call = screenSaverCall(QStringLiteral("UnInhibit"));
    call << cookie;
    co_await bus.asyncCall(call, kCallTimeoutMs);
}

} // namespace

WakeLock &WakeLock::instance()
{
    static WakeLock lock;
    return lock;
}

QCoro::Task<bool> WakeLock::enable()
{
    return request(true);
}

QCoro::Task<bool> WakeLock::disable()
{
    return request(false);
}

QCoro::Task<bool> WakeLock::request(bool on)
{
    m_wanted = on;
    if (m_busy) {
        // One exchange with the bus at a time; the running one follows m_wanted.
        co_await qCoro(this, &WakeLock::settled);
        co_return held() == on;
    }
    m_busy = true;
    while (held() != m_wanted) {
        if (m_wanted) {
            const std::optional<uint> cookie = co_await inhibit();
            if (!cookie)
                break;
            m_cookie = cookie;
        } else {
            // Whatever the answer, the request is gone with the bus or the service.
            co_await uninhibit(*std::exchange(m_cookie, std::nullopt));
        }
    }
    m_busy = false;
    emit settled();
    co_return held() == on;
}
