#pragma once

#include "logic/state_holder.h"
#include "repository/models/user.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <variant>

class AuthApi;
class RequestCancellation;

struct AuthRegister
{
    QString username;
    QString password;
    QString serverUrl;
};
struct AuthGetUser
{};
struct AuthLogOut
{};
using AuthEvent = std::variant<AuthRegister, AuthGetUser, AuthLogOut>;

struct AuthInitial
{};
struct AuthLoading
{};
struct AuthSuccess
{
    UserModel user;
};
struct AuthFailed
{
    QString message;
    // The sign-in got no answer from the server (not a refused account).
    bool serverUnreachable = false;
};
using AuthState = std::variant<AuthInitial, AuthLoading, AuthSuccess, AuthFailed>;

// The application-wide sign-in state. Each event runs in its own detached
// handler as it arrives, so the states of overlapping events may interleave.
class AuthBloc : public StateHolder<AuthState>
{
    Q_OBJECT
    Q_PROPERTY(Kind kind READ kind NOTIFY stateChanged)
    Q_PROPERTY(QString message READ message NOTIFY stateChanged)
    Q_PROPERTY(QString username READ username NOTIFY stateChanged)
    Q_PROPERTY(QString serverUrl READ serverUrl NOTIFY stateChanged)
    Q_PROPERTY(QString expDate READ expDate NOTIFY stateChanged)
    Q_PROPERTY(QString status READ status NOTIFY stateChanged)
    Q_PROPERTY(QString createdAt READ createdAt NOTIFY stateChanged)
    Q_PROPERTY(QString maxConnections READ maxConnections NOTIFY stateChanged)
    Q_PROPERTY(QString activeCons READ activeCons NOTIFY stateChanged)
    Q_PROPERTY(QString isTrial READ isTrial NOTIFY stateChanged)
    Q_PROPERTY(bool hasExpDate READ hasExpDate NOTIFY stateChanged)
    Q_PROPERTY(bool hasServerInfo READ hasServerInfo NOTIFY stateChanged)

public:
    // The state's alternative: AuthInitial, AuthLoading, AuthSuccess or AuthFailed.
    enum Kind { Initial, Loading, Success, Failed };
    Q_ENUM(Kind)

    explicit AuthBloc(const AuthApi &authApi, QObject *parent = nullptr);

    // The handler runs on by itself; the task only tells when it is done.
    QCoro::Task<> add(AuthEvent event);

    Q_INVOKABLE void registerUser(const QString &username, const QString &password,
                                  const QString &serverUrl)
    {
        add(AuthRegister{username, password, serverUrl});
    }
    Q_INVOKABLE void getUser() { add(AuthGetUser{}); }
    Q_INVOKABLE void logOut() { add(AuthLogOut{}); }
    // Stops the sign-in under way: nothing stays stored (an account being
    // stored is taken back once its save ends) and the state goes back to
    // AuthInitial.
    Q_INVOKABLE void cancelSignIn();

    [[nodiscard]] Kind kind() const;
    // The text of AuthFailed; empty in the other states.
    [[nodiscard]] QString message() const;
    // The signed-in account's fields; empty unless the state is AuthSuccess.
    [[nodiscard]] QString username() const;
    [[nodiscard]] QString password() const;
    [[nodiscard]] QString serverUrl() const;
    [[nodiscard]] QString expDate() const;
    [[nodiscard]] QString status() const;
    [[nodiscard]] QString createdAt() const;
    [[nodiscard]] QString maxConnections() const;
    [[nodiscard]] QString activeCons() const;
    [[nodiscard]] QString isTrial() const;
    // Whether the signed-in account has an "exp_date" and a server part at
    // all: an absent one and an empty text are shown differently.
    [[nodiscard]] bool hasExpDate() const;
    [[nodiscard]] bool hasServerInfo() const;

    // Signed in: only the landscape orientations.
    static void changeDeviceOrient();
    // Signed out: only the portrait orientations.
    static void changeDeviceOrientBack();

private:
    QCoro::Task<> onRegister(AuthRegister event);
    QCoro::Task<> onGetUser();
    QCoro::Task<> onLogOut();

    [[nodiscard]] const UserModel *signedInUser() const;
    [[nodiscard]] const UserInfo *userInfo() const;
    [[nodiscard]] QString userText(std::string_view (UserInfo::*field)() const) const;

    const AuthApi &m_authApi;
    std::shared_ptr<RequestCancellation> m_signInUnderWay;
};
