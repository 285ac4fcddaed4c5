/*
 * Provides the two lookups behind every account list: the user name that begins the key, and the
 * text under that key. Both return nothing for what is absent and throw for what is malformed, so
 * callers can tell the two apart.
 */
#include "repository/locale/account_lists.h"

#include "repository/locale/locale.h"

QCoro::Task<std::optional<std::string>> signedInUserName()
{
    QCoro::Task<std::optional<UserModel>> reading = LocaleApi().getUser();
    const std::optional<UserModel> user = co_await reading;
    if (!user)
        co_return std::nullopt;
    if (!user->user_info())
        throw std::runtime_error("the stored account has no user part");
    co_return std::string(user->user_info()->username());
}

std::optional<std::string> storedListText(std::string_view key)
{
    const std::shared_ptr<const StoredValue> stored = favoritesLocale().read(key);
    if (!stored)
        return std::nullopt;
    if (!stored->is_string())
        throw std::runtime_error("the stored list is not a text");
    return stored->get<std::string>();
}
