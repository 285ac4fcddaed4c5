#pragma once

#include <QCoroTask>
#include <QString>
#include <QVariant>

#include <functional>
#include <stdexcept>

// A named channel to native code: methods by name, one handler each. On this
// desktop nothing registers handlers unless the application or a test does.
class MethodChannel
{
public:
    using Handler = std::function<QVariant(const QVariant &arguments)>;

    explicit MethodChannel(QString name) : m_name(std::move(name)) {}

    // Answers on a later turn of the event loop, as a native reply would. Throws
    // MethodChannelError when no handler answers, or the handler's own error.
    [[nodiscard]] QCoro::Task<QVariant> invokeMethod(QString method, QVariant arguments = {}) const;

    // Installs (or, with an empty handler, removes) the handler of one method.
    static void setHandler(const QString &channel, const QString &method, Handler handler);

    [[nodiscard]] const QString &name() const { return m_name; }

private:
    QString m_name;
};

class MethodChannelError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
