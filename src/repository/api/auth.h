#pragma once

#include "repository/api/http_client.h"
#include "repository/models/user.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

// What a sign-in came to: the stored account, or nothing and whether the
// server gave no answer at all. Reads as the account.
struct SignInResult
{
    std::optional<UserModel> user;
    bool serverUnreachable = false;

    explicit operator bool() const { return user.has_value(); }
    const UserModel *operator->() const { return &*user; }
};

// The sign-in client: checks an account with the provider and stores it.
// Holds no state.
class AuthApi
{
public:
    // The signed-in account, stored; nothing when the sign-in did not succeed
    // or was cancelled (then the stored account is the one before). A user
    // name and password before the server address's host are dropped. Never
    // throws.
    [[nodiscard]] QCoro::Task<SignInResult>
    registerUser(QString username, QString password, QString serverUrl,
                 std::shared_ptr<RequestCancellation> cancellation = {}) const;
};
