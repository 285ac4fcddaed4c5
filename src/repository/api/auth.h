#pragma once

#include "repository/models/user.h"

#include <QCoroTask>
#include <QString>

#include <optional>

// The sign-in client: checks an account with the provider and stores it.
// Holds no state.
class AuthApi
{
public:
    // The signed-in account, stored; nothing when the sign-in did not succeed.
    // Never throws.
    [[nodiscard]] QCoro::Task<std::optional<UserModel>>
    registerUser(QString username, QString password, QString serverUrl) const;
};
