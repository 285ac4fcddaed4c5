/*
 * Passes sign-in requests to the auth bloc and turns its state changes into a busy flag, notices
 * and signals. signIn() only adds the event; the outcome comes back through stateChanged to
 * onAuthState().
 */
#include "presentation/screens/user/sign_in_logic.h"

#include "helpers/toast.h"
#include "logic/blocs/auth/auth_bloc.h"
#include "logic/blocs/categories/live_caty/live_caty_bloc.h"
#include "logic/blocs/categories/movie_caty/movie_caty_bloc.h"
#include "logic/blocs/categories/series_caty/series_caty_bloc.h"

void CategoryHolders::loadAll() const
{
    if (live)
        live->getCategories();
    if (movies)
        movies->getCategories();
    if (series)
        series->getCategories();
}

void SignInLogic::setAuth(AuthBloc *auth)
{
    if (m_auth == auth)
        return;
    if (m_auth)
        disconnect(m_auth, nullptr, this, nullptr);
    m_auth = auth;
    if (m_auth) {
        connect(m_auth, &AuthBloc::stateChanged, this, &SignInLogic::onAuthState);
        // Only the busy flag is taken from the present state; a success or failure already there
        // gets no reaction.
        m_busy = std::holds_alternative<AuthLoading>(*m_auth->state());
    }
    emit holdersChanged();
    emit busyChanged();
}

bool SignInLogic::signIn(const QString &username, const QString &password, const QString &serverUrl)
{
    if (!m_auth || m_busy || username.isEmpty() || password.isEmpty() || serverUrl.isEmpty())
        return false;
    m_auth->add(AuthRegister{username, password, serverUrl});
    return true;
}

void SignInLogic::cancel()
{
    if (m_auth && m_busy)
        m_auth->cancelSignIn();
}

void SignInLogic::onAuthState()
{
    // Held to the end of the method: a handler of the signals below may move the bloc to another
    // state while failure still points into this one.
    const std::shared_ptr<const AuthState> state = m_auth->state();
    const bool busy = std::holds_alternative<AuthLoading>(*state);
    if (m_busy != busy) {
        m_busy = busy;
        emit busyChanged();
    }
    // The busy flag above follows the bloc even on an inactive screen; only the reactions stop
    // here.
    if (!m_active)
        return;
    if (std::holds_alternative<AuthSuccess>(*state)) {
        categories().loadAll();
        emit signedIn();
    } else if (const auto *failure = std::get_if<AuthFailed>(state.get())) {
        if (m_toast && failure->serverUnreachable)
            m_toast->showServerUnreachableToast();
        else if (m_toast)
            m_toast->showWarningToast();
        // Sent without a toast holder as well, so the screen still learns of the failure.
        emit failed(failure->message);
    }
}
