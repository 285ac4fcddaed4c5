/*
 * Keeps one process-wide table of handlers, keyed by channel and method together, and answers
 * calls from it as coroutines. A call first gives way to the event loop and looks its handler up
 * afterwards, so a handler set or removed in between decides the outcome.
 */
#include "platform/method_channel.h"

#include <QCoroTimer>
#include <QHash>

#include <chrono>

namespace {

QHash<QString, MethodChannel::Handler> &handlers()
{
    static QHash<QString, MethodChannel::Handler> registered;
    return registered;
}

QString handlerKey(const QString &channel, const QString &method)
{
    // The line break keeps the two names apart: without it "a" with "bc" and "ab" with "c" would
    // share one key.
    return channel + QLatin1Char('\n') + method;
}

} // namespace

QCoro::Task<QVariant> MethodChannel::invokeMethod(QString method, QVariant arguments) const
{
    // The channel may be gone by the next turn (a temporary): only the copy is read after it.
    const QString channel = m_name;
    QCoro::Task<> nextTurn = QCoro::sleepFor(std::chrono::milliseconds(0));
    co_await nextTurn;
    const auto found = handlers().constFind(handlerKey(channel, method));
    if (found == handlers().constEnd())
        throw MethodChannelError(QStringLiteral("no handler for method %1 on channel %2")
                                     .arg(method, channel)
                                     .toStdString());
    co_return (*found)(arguments);
}

void MethodChannel::setHandler(const QString &channel, const QString &method, Handler handler)
{
    // Inserting under a key already in the table replaces the earlier handler.
    if (handler)
        handlers().insert(handlerKey(channel, method), std::move(handler));
    else
        handlers().remove(handlerKey(channel, method));
}
