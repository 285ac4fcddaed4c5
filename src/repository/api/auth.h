#pragma once

#include "repository/api/http_client.h"
#include "repository/models/user.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

// The sign-in client: checks an account with the provider and stores it.
// Holds no state.
class AuthApi
{
public:
    // The signed-in account, stored; nothing when the sign-in did not succeed
    // or was cancelled before its account was stored. Never throws.
    [[nodiscard]] QCoro::Task<std::optional<UserModel>>
    registerUser(QString username, QString password, QString serverUrl,
                 std::shared_ptr<RequestCancellation> cancellation = {}) const;
};
