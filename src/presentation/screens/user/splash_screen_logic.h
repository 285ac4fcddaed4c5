#pragma once

#include "presentation/screens/user/sign_in_logic.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class SettingsCubit;

// The first screen's decisions: it restores the stored account and, 3 seconds
// after each answer, names where the user goes: home when signed in, else the
// sign-in path of a wide or an ordinary screen.
class SplashScreenLogic : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The window is wide (a television-like screen).
    Q_PROPERTY(bool wide READ wide WRITE setWide NOTIFY wideChanged)
    Q_PROPERTY(AuthBloc *auth READ auth WRITE setAuth NOTIFY holdersChanged)
    Q_PROPERTY(SettingsCubit *settings MEMBER m_settings NOTIFY holdersChanged)
    Q_PROPERTY(LiveCatyBloc *liveCategories MEMBER m_liveCategories NOTIFY holdersChanged)
    Q_PROPERTY(MovieCatyBloc *movieCategories MEMBER m_movieCategories NOTIFY holdersChanged)
    Q_PROPERTY(SeriesCatyBloc *seriesCategories MEMBER m_seriesCategories NOTIFY holdersChanged)
    Q_MOC_INCLUDE("logic/cubits/settings/settings_cubit.h")

public:
    static constexpr int kRouteDelayMs = 3000;

    using QObject::QObject;

    [[nodiscard]] bool wide() const { return m_wide; }
    void setWide(bool wide);
    [[nodiscard]] AuthBloc *auth() const { return m_auth; }
    void setAuth(AuthBloc *auth);

    // Once the first frame is drawn: the orientations the screen allows, the
    // native settings text (not awaited), then the stored account.
    Q_INVOKABLE void start();

signals:
    void wideChanged();
    void holdersChanged();
    // Replace the splash screen by this route.
    void goScreen(const QString &route);

private:
    void onAuthState();
    void goScreenLater(bool signedIn);

    AuthBloc *m_auth = nullptr;
    SettingsCubit *m_settings = nullptr;
    LiveCatyBloc *m_liveCategories = nullptr;
    MovieCatyBloc *m_movieCategories = nullptr;
    SeriesCatyBloc *m_seriesCategories = nullptr;
    bool m_wide = false;
};
