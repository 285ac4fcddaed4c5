#include "presentation/screens/user/splash_screen_logic.h"

#include "logic/blocs/auth/auth_bloc.h"
#include "logic/cubits/settings/settings_cubit.h"
#include "platform/system_chrome.h"

#include <QTimer>

void SplashScreenLogic::setAuth(AuthBloc *auth)
{
    if (m_auth == auth)
        return;
    if (m_auth)
        disconnect(m_auth, nullptr, this, nullptr);
    m_auth = auth;
    if (m_auth)
        connect(m_auth, &AuthBloc::stateChanged, this, &SplashScreenLogic::onAuthState);
    emit holdersChanged();
}

void SplashScreenLogic::setWide(bool wide)
{
    if (m_wide == wide)
        return;
    m_wide = wide;
    emit wideChanged();
}

void SplashScreenLogic::start()
{
    using Orientation = SystemChrome::Orientation;
    SystemChrome::setPreferredOrientations(
        m_wide ? QList{Orientation::LandscapeLeft, Orientation::LandscapeRight}
               : QList{Orientation::PortraitDown, Orientation::PortraitUp});
    if (m_settings)
        m_settings->getSettingsCode();
    if (m_auth)
        m_auth->add(AuthGetUser{});
}

void SplashScreenLogic::onAuthState()
{
    const std::shared_ptr<const AuthState> state = m_auth->state();
    if (std::holds_alternative<AuthSuccess>(*state)) {
        CategoryHolders{m_liveCategories, m_movieCategories, m_seriesCategories}.loadAll();
        goScreenLater(true);
    } else if (std::holds_alternative<AuthFailed>(*state)) {
        goScreenLater(false);
    }
}

void SplashScreenLogic::goScreenLater(bool signedIn)
{
    // Owned by this object: a screen that goes first takes its timers along.
    // The sign-in path follows the window's width when the wait ends: a
    // window manager may size the window only after the account was read.
    QTimer::singleShot(kRouteDelayMs, this, [this, signedIn] {
        emit goScreen(signedIn ? QStringLiteral("/welcome")
                      : m_wide ? QStringLiteral("/register-tv")
                               : QStringLiteral("/intro"));
    });
}
