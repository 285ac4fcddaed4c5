#include "splash_screen_logic.h"

#include "app/state_holders.h"
#include "logic/blocs/auth/auth_bloc.h"
#include "logic/cubits/settings/settings_cubit.h"
#include "platform/system_chrome.h"
#include "sign_in_logic.h"

#include <QTimer>

SplashScreenLogic::SplashScreenLogic(QObject *parent) : QObject(parent)
{
    connect(&StateHolders::instance().authBloc(), &AuthBloc::stateChanged, this,
            &SplashScreenLogic::onAuthState);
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
    StateHolders &holders = StateHolders::instance();
    holders.settingsCubit().getSettingsCode();
    holders.authBloc().add(AuthGetUser{});
}

void SplashScreenLogic::onAuthState()
{
    const std::shared_ptr<const AuthState> state = StateHolders::instance().authBloc().state();
    if (std::holds_alternative<AuthSuccess>(*state)) {
        loadAllCategories();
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
