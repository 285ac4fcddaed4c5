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
        co_return UserModel::fromJsonText(
            stored->dump(-1, ' ', false, StoredValue::error_handler_t::replace), serverUrl);
    } catch (const std::exception &error) {
        writeLog(QStringLiteral("Error save User: ") + describe(error));
    }
    co_return std::nullopt;
}

QCoro::Task<bool> LocaleApi::saveUser(UserModel user) const
{
    try {
        QCoro::Task<void> written = locale().write(std::string(userKey), user.toJson());
        co_await written;
        co_return true;
    } catch (const std::exception &error) {
        writeLog(QStringLiteral("Error save User: ") + describe(error));
    }
    co_return false;
}

QCoro::Task<bool> LocaleApi::logOut() const
{
    try {
        QCoro::Task<void> removed = locale().remove(std::string(userKey));
        co_await removed;
        co_return true;
    } catch (const std::exception &error) {
        writeLog(QStringLiteral("Error LogOut User: ") + describe(error));
    }
    co_return false;
}
