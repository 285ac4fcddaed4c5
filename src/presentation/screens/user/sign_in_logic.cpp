#include "sign_in_logic.h"

#include "app/state_holders.h"
#include "helpers/toast.h"
#include "logic/blocs/auth/auth_bloc.h"
#include "logic/blocs/categories/live_caty/live_caty_bloc.h"
#include "logic/blocs/categories/movie_caty/movie_caty_bloc.h"
#include "logic/blocs/categories/series_caty/series_caty_bloc.h"

void loadAllCategories()
{
    StateHolders &holders = StateHolders::instance();
    holders.liveCatyBloc().getCategories();
    holders.movieCatyBloc().getCategories();
    holders.seriesCatyBloc().getCategories();
}

SignInLogic::SignInLogic(QObject *parent) : QObject(parent)
{
    AuthBloc &authBloc = StateHolders::instance().authBloc();
    m_busy = std::holds_alternative<AuthLoading>(*authBloc.state());
    connect(&authBloc, &AuthBloc::stateChanged, this, &SignInLogic::onAuthState);
}

bool SignInLogic::signIn(const QString &username, const QString &password, const QString &serverUrl)
{
    if (m_busy || username.isEmpty() || password.isEmpty() || serverUrl.isEmpty())
        return false;
    StateHolders::instance().authBloc().add(AuthRegister{username, password, serverUrl});
    return true;
}

void SignInLogic::cancel()
{
    if (m_busy)
        StateHolders::instance().authBloc().cancelSignIn();
}

void SignInLogic::onAuthState()
{
    const std::shared_ptr<const AuthState> state = StateHolders::instance().authBloc().state();
    const bool busy = std::holds_alternative<AuthLoading>(*state);
    if (m_busy != busy) {
        m_busy = busy;
        emit busyChanged();
    }
    if (!m_active)
        return;
    if (std::holds_alternative<AuthSuccess>(*state)) {
        loadAllCategories();
        emit signedIn();
    } else if (const auto *failure = std::get_if<AuthFailed>(state.get())) {
        if (failure->serverUnreachable)
            Toast::instance()->showServerUnreachableToast();
        else
            Toast::instance()->showWarningToast();
        emit failed(failure->message);
    }
}
