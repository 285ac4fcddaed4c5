/*
 * Reads, replaces and removes one JSON value, the signed-in account, in the container that
 * locale() returns. Each operation turns a standard exception thrown on its way into a log line
 * and an empty or false result, so callers must test what they get back. No state is kept here
 * between calls.
 */
#include "repository/locale/locale.h"

#include "helpers/log.h"
#include "repository/locale/key_value_store.h"
#include "repository/locale/storage.h"

#include <stdexcept>

namespace {

constexpr std::string_view userKey = "user";

QString describe(const std::exception &error)
{
    return QString::fromUtf8(error.what());
}

// The stored account's own server address, which its record is read with.
std::string storedServerUrl(const StoredValue &stored)
{
    // The checks run from the outside in, so each kind of damage has its own message.
    // {"server_info": {"server_url": "a"}} gives "a"; a null "server_info" throws, which getUser
    // catches and logs.
    if (!stored.is_object())
        throw std::runtime_error("the stored account is not a JSON object");
    const auto serverInfo = stored.find("server_info");
    if (serverInfo == stored.end() || serverInfo->is_null())
        throw std::runtime_error("\"server_info\" is missing or null");
    if (!serverInfo->is_object())
        throw std::runtime_error("\"server_info\" is not an object");
    const auto serverUrl = serverInfo->find("server_url");
    if (serverUrl == serverInfo->end() || !serverUrl->is_string())
        throw std::runtime_error("\"server_url\" is missing or not a text");
    return serverUrl->get<std::string>();
}

} // namespace

QCoro::Task<std::optional<UserModel>> LocaleApi::getUser() const
{
    try {
        const std::shared_ptr<const StoredValue> stored = locale().read(userKey);
        if (!stored)
            co_return std::nullopt;
        const std::string serverUrl = storedServerUrl(*stored);
        // The model is parsed from text, so the value is dumped again. With the replace handler,
        // bytes that are not valid UTF-8 become replacement characters; the default handler would
        // throw.
        co_return UserModel::fromJsonText(
            stored->dump(-1, ' ', false, StoredValue::error_handler_t::replace), serverUrl);
    } catch (const std::exception &error) {
        writeLog(QStringLiteral("Error save User: ") + describe(error));
    }
    co_return std::nullopt;
}

QCoro::Task<bool> LocaleApi::saveUser(UserModel user, std::function<bool()> givenUp) const
{
    QString failure;
    try {
        KeyValueContainer &accounts = locale();
        // Must come before the write, which changes the map at once. Null means that no account
        // was stored.
        const std::shared_ptr<const StoredValue> before = accounts.read(userKey);
        const StoredValue stored = user.toJson();
        QCoro::Task<void> written = accounts.write(std::string(userKey), stored);
        // A failed save is caught here, not below: the map already holds the new account, so the
        // givenUp check must still run to take it out again.
        try {
            co_await written;
        } catch (const StorageError &error) {
            failure = describe(error);
        }
        if (givenUp && givenUp()) {
            // Unless another sign-in has stored its account since.
            const std::shared_ptr<const StoredValue> now = accounts.read(userKey);
            if (now && *now == stored) {
                // With no earlier account the key is removed, so getUser gives nothing again. If
                // this save fails, the outer catch logs it and the result is still false.
                QCoro::Task<void> putBack = before ? accounts.write(std::string(userKey), *before)
                                                   : accounts.remove(std::string(userKey));
                co_await putBack;
            }
            co_return false;
        }
    } catch (const std::exception &error) {
        failure = describe(error);
    }
    if (failure.isEmpty())
        co_return true;
    writeLog(QStringLiteral("Error save User: ") + failure);
    co_return false;
}

QCoro::Task<bool> LocaleApi::logOut() const
{
    try {
        // The key leaves the map at once, so even after a false result getUser finds no account
        // during this run.
        QCoro::Task<void> removed = locale().remove(std::string(userKey));
        co_await removed;
        co_return true;
    } catch (const std::exception &error) {
        writeLog(QStringLiteral("Error LogOut User: ") + describe(error));
    }
    co_return false;
}
