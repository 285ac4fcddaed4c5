#pragma once

#include "repository/models/user.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

// The signed-in account, kept under "user" in the default storage container.
// Its operations never throw: a failure is logged and gives the empty result.
class LocaleApi
{
public:
    // The stored account; nothing when none is stored or it cannot be read.
    [[nodiscard]] QCoro::Task<std::optional<UserModel>> getUser() const;
    // Stores the account in place of any other; false when it was not saved.
    // When givenUp, asked once the save has ended, says the sign-in was given
    // up meanwhile, what was stored before is put back and the result is false.
    [[nodiscard]] QCoro::Task<bool> saveUser(UserModel user,
                                             std::function<bool()> givenUp = {}) const;
    // Removes the stored account (favourites and history stay); false when
    // the removal was not saved.
    [[nodiscard]] QCoro::Task<bool> logOut() const;
};
