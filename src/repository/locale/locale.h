#pragma once

#include "repository/models/user.h"

#include <QCoro/QCoroTask>

#include <optional>

// The signed-in account, kept under "user" in the default storage container.
// Its operations never throw: a failure is logged and gives the empty result.
class LocaleApi
{
public:
    // The stored account; nothing when none is stored or it cannot be read.
    [[nodiscard]] QCoro::Task<std::optional<UserModel>> getUser() const;
    // Stores the account in place of any other; false when it was not saved.
    [[nodiscard]] QCoro::Task<bool> saveUser(UserModel user) const;
    // Removes the stored account (favourites and history stay); false when
    // the removal was not saved.
    [[nodiscard]] QCoro::Task<bool> logOut() const;
};
