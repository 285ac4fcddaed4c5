/*
 * Keeps the desktop's screen saver inhibited over D-Bus while holders want it. A hold changes the
 * holder count when taken and released, and each change starts the exchange with the service
 * unless one is already running. The exchange repeats until the state held matches the one wanted
 * or a request fails, then announces that it has settled, which is what settle() waits for.
 */
#include "platform/wake_lock.h"

#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <qcoro/qcorodbuspendingcall.h>
#include <qcoro/qcorosignal.h>

#include <utility>

namespace {

constexpr int kCallTimeoutMs = 3000;

QDBusMessage screenSaverCall(const QString &method)
{
    return QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.ScreenSaver"),
                                          QStringLiteral("/org/freedesktop/ScreenSaver"),
                                          QStringLiteral("org.freedesktop.ScreenSaver"), method);
}

// Gives the cookie that withdraws the request later, or nothing without a bus or on an error
// reply. The connection is taken by value, so it stays valid across the wait.
QCoro::Task<std::optional<uint>> inhibit(QDBusConnection bus)
{
    if (!bus.isConnected())
        co_return std::nullopt;
    QDBusMessage call = screenSaverCall(QStringLiteral("Inhibit"));
    call << QStringLiteral("Lumaro") << QStringLiteral("Playing video");
    QDBusPendingCall pending = bus.asyncCall(call, kCallTimeoutMs);
    const QDBusPendingReply<uint> reply = co_await pending;
    if (reply.isError())
        co_return std::nullopt;
    co_return reply.value();
}

QCoro::Task<> uninhibit(QDBusConnection bus, uint cookie)
{
    if (!bus.isConnected())
        co_return;
    QDBusMessage call = screenSaverCall(QStringLiteral("UnInhibit"));
    call << cookie;
    QDBusPendingCall pending = bus.asyncCall(call, kCallTimeoutMs);
    co_await pending;
}

} // namespace

// Emptying the source keeps one hold from being given back twice.
WakeLock::Hold::Hold(Hold &&other) noexcept : m_lock(std::exchange(other.m_lock, nullptr)) {}

WakeLock::Hold &WakeLock::Hold::operator=(Hold &&other) noexcept
{
    if (this != &other) {
        // The hold being replaced gives up its own share first, or the count would stay too high.
        release();
        m_lock = std::exchange(other.m_lock, nullptr);
    }
    return *this;
}

void WakeLock::Hold::release()
{
    // Cleared before the call, so releasing again does nothing.
    if (WakeLock *lock = std::exchange(m_lock, nullptr))
        lock->changeHolders(-1);
}

WakeLock::WakeLock(QObject *parent) : QObject(parent) {}

WakeLock::WakeLock(const QDBusConnection &bus, QObject *parent) : QObject(parent), m_bus(bus) {}

QDBusConnection WakeLock::bus() const
{
    return m_bus ? *m_bus : QDBusConnection::sessionBus();
}

WakeLock::Hold WakeLock::hold()
{
    changeHolders(+1);
    return Hold(*this);
}

void WakeLock::changeHolders(int change)
{
    m_holders += change;
    // A running exchange checks the holders again when it is over.
    if (!m_busy)
        follow();
}

QCoro::Task<> WakeLock::follow()
{
    // The lock may be destroyed during a wait; members are touched afterwards only if this is
    // still set.
    QPointer<WakeLock> self(this);
    m_busy = true;
    // Compared afresh after each answer: if the last hold goes while Inhibit is under way, the
    // cookie is stored and the next round withdraws it.
    while (held() != wanted()) {
        if (wanted()) {
            QCoro::Task<std::optional<uint>> inhibiting = inhibit(bus());
            const std::optional<uint> cookie = co_await inhibiting;
            if (!self)
                co_return;
            // A refusal ends the exchange instead of repeating it at once; the next change of
            // holders tries again.
            if (!cookie)
                break;
            m_cookie = cookie;
        } else {
            // Whatever the answer, the request is gone with the bus or the service.
            QCoro::Task<> withdrawing = uninhibit(bus(), *std::exchange(m_cookie, std::nullopt));
            co_await withdrawing;
            if (!self)
                co_return;
        }
    }
    // Cleared before the signal, so that a change made in response can start a new exchange.
    m_busy = false;
    emit settled();
}

QCoro::Task<bool> WakeLock::settle()
{
    if (m_busy) {
        auto settling = qCoro(this, &WakeLock::settled);
        co_await settling;
    }
    // False when the exchange ended on a refusal.
    co_return held() == wanted();
}
