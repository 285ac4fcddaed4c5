/*
 * Runs sign-in, the restoring of a stored account and sign-out as coroutines that report through
 * states, and reads the account's fields back out of the current state. An event passes through
 * add to its handler, which suspends while the work is done and touches the object afterwards only
 * if it still exists. A sign-in also shares a cancellation token with cancelSignIn through
 * m_signInUnderWay. The getters keep no data of their own: they reach the user through
 * signedInUser, so they turn empty once the state leaves AuthSuccess.
 */
#include "logic/blocs/auth/auth_bloc.h"

#include "platform/system_chrome.h"
#include "repository/api/auth.h"
#include "repository/locale/locale.h"

#include <QCoroTimer>
#include <QPointer>

#include <chrono>
#include <utility>

namespace {

QString text(std::string_view value)
{
    return QString::fromUtf8(value.data(), qsizetype(value.size()));
}

const QString loginFailed = QStringLiteral("could not login!!");

} // namespace

AuthBloc::AuthBloc(const AuthApi &authApi, QObject *parent)
    : StateHolder(AuthInitial{}, parent), m_authApi(authApi)
{}

QCoro::Task<> AuthBloc::add(AuthEvent event)
{
    // Callers need not await: each handler runs on and frees itself when done.
    return std::visit(
        [this](auto &&e) {
            using Event = std::decay_t<decltype(e)>;
            // onRegister takes its event by value, so the strings live in the coroutine's frame
            // after add has returned. The branches share one return type, as std::visit requires.
            if constexpr (std::is_same_v<Event, AuthRegister>)
                return onRegister(std::move(e));
            else if constexpr (std::is_same_v<Event, AuthGetUser>)
                return onGetUser();
            else
                return onLogOut();
        },
        event);
}

QCoro::Task<> AuthBloc::onRegister(AuthRegister event)
{
    // Turns null if the bloc is destroyed while the coroutine is suspended; test it after each
    // co_await, before any member is used.
    QPointer<AuthBloc> self(this);
    // The local copy identifies this sign-in even after the member has been emptied or given to a
    // newer one.
    const auto cancellation = std::make_shared<RequestCancellation>();
    m_signInUnderWay = cancellation;
    emitState(AuthLoading{});
    QCoro::Task<SignInResult> signingIn =
        m_authApi.registerUser(event.username, event.password, event.serverUrl, cancellation);
    SignInResult signedIn = co_await signingIn;
    // A cancelled sign-in leaves without a state, because cancelSignIn has already emitted
    // AuthInitial.
    if (!self || cancellation->isCancelled())
        co_return;
    // Clears only its own token: if sign-in B began while A was waiting, the member holds B's, and
    // A must leave it cancellable.
    if (m_signInUnderWay == cancellation)
        m_signInUnderWay.reset();
    if (!signedIn) {
        emitState(AuthFailed{loginFailed, signedIn.serverUnreachable});
        co_return;
    }
    changeDeviceOrient();
    // Gives the window time to turn before the home screen is built.
    QCoro::Task<> pause = QCoro::sleepFor(std::chrono::milliseconds(300));
    co_await pause;
    // The pause was a second suspension, so the object has to be checked again.
    if (self)
        emitState(AuthSuccess{std::move(*signedIn.user)});
}

void AuthBloc::cancelSignIn()
{
    if (!m_signInUnderWay)
        return;
    // Empties the member before cancelling, so code that runs from within cancel() already finds
    // no sign-in under way. The returned pointer keeps the token alive during the call.
    std::exchange(m_signInUnderWay, {})->cancel();
    emitState(AuthInitial{});
}

QCoro::Task<> AuthBloc::onGetUser()
{
    QPointer<AuthBloc> self(this);
    emitState(AuthLoading{});
    QCoro::Task<std::optional<UserModel>> reading = LocaleApi().getUser();
    std::optional<UserModel> user = co_await reading;
    if (!self)
        co_return;
    // No stored account gives the same message as a refused sign-in, but serverUnreachable keeps
    // its default of false.
    if (!user) {
        emitState(AuthFailed{loginFailed});
        co_return;
    }
    changeDeviceOrient();
    emitState(AuthSuccess{std::move(*user)});
}

QCoro::Task<> AuthBloc::onLogOut()
{
    QPointer<AuthBloc> self(this);
    QCoro::Task<bool> removing = LocaleApi().logOut();
    co_await removing;
    if (!self)
        co_return;
    changeDeviceOrientBack();
    // Signing out ends in AuthFailed with this message, not in AuthInitial.
    emitState(AuthFailed{QStringLiteral("LogOut")});
}

void AuthBloc::changeDeviceOrient()
{
    SystemChrome::setPreferredOrientations(
        {SystemChrome::Orientation::LandscapeLeft, SystemChrome::Orientation::LandscapeRight});
}

void AuthBloc::changeDeviceOrientBack()
{
    SystemChrome::setPreferredOrientations(
        {SystemChrome::Orientation::PortraitDown, SystemChrome::Orientation::PortraitUp});
}

AuthBloc::Kind AuthBloc::kind() const
{
    // Kind is a plain cast of the variant's index, so both must keep the same order: AuthSuccess
    // is alternative 2 and Success is 2. Reordering one alone stops the build here.
    static_assert(std::is_same_v<std::variant_alternative_t<Initial, AuthState>, AuthInitial> &&
                  std::is_same_v<std::variant_alternative_t<Loading, AuthState>, AuthLoading> &&
                  std::is_same_v<std::variant_alternative_t<Success, AuthState>, AuthSuccess> &&
                  std::is_same_v<std::variant_alternative_t<Failed, AuthState>, AuthFailed>);
    return Kind(state()->index());
}

QString AuthBloc::message() const
{
    const auto *failed = std::get_if<AuthFailed>(state().get());
    return failed ? failed->message : QString();
}

const UserModel *AuthBloc::signedInUser() const
{
    // The result points into the current state and is not to be kept past the next emitState.
    const auto *success = std::get_if<AuthSuccess>(state().get());
    return success ? &success->user : nullptr;
}

const UserInfo *AuthBloc::userInfo() const
{
    const UserModel *user = signedInUser();
    // Null covers two cases: nobody is signed in, or the account came without a user part.
    if (!user || !user->user_info())
        return nullptr;
    return &*user->user_info();
}

QString AuthBloc::userText(std::string_view (UserInfo::*field)() const) const
{
    const UserInfo *info = userInfo();
    return info ? text((info->*field)()) : QString();
}

QString AuthBloc::username() const
{
    return userText(&UserInfo::username);
}
QString AuthBloc::password() const
{
    return userText(&UserInfo::password);
}
QString AuthBloc::status() const
{
    return userText(&UserInfo::status);
}
QString AuthBloc::createdAt() const
{
    return userText(&UserInfo::created_at);
}
QString AuthBloc::maxConnections() const
{
    return userText(&UserInfo::max_connections);
}
QString AuthBloc::activeCons() const
{
    return userText(&UserInfo::active_cons);
}
QString AuthBloc::isTrial() const
{
    return userText(&UserInfo::is_trial);
}

QString AuthBloc::expDate() const
{
    const UserInfo *info = userInfo();
    // An absent date and an empty one both read as empty text here; hasExpDate tells them apart.
    if (!info || !info->exp_date())
        return {};
    return text(*info->exp_date());
}

QString AuthBloc::serverUrl() const
{
    // hasServerInfo vouches for both dereferences that follow it.
    return hasServerInfo() ? text(signedInUser()->server_info()->server_url()) : QString();
}

bool AuthBloc::hasExpDate() const
{
    const UserInfo *info = userInfo();
    return info && info->exp_date();
}

bool AuthBloc::hasServerInfo() const
{
    const UserModel *user = signedInUser();
    return user && user->server_info();
}
