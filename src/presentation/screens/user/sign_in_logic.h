#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class AuthBloc;
class LiveCatyBloc;
class MovieCatyBloc;
class SeriesCatyBloc;
class Toast;

// The category holders of the three sections, as a screen is handed them.
struct CategoryHolders
{
    LiveCatyBloc *live = nullptr;
    MovieCatyBloc *movies = nullptr;
    SeriesCatyBloc *series = nullptr;

    // Sends the three category loads, live first, then movies, then series.
    void loadAll() const;
};

// What the two sign-in screens share: the sign-in request and the reaction to
// the sign-in states emitted while the screen lives (states from before it
// opened, such as the failure a sign-out leaves behind, are not its own).
class SignInLogic : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    // The screen is on top: a screen on its way out is no longer the one
    // signing in.
    Q_PROPERTY(bool active MEMBER m_active NOTIFY activeChanged)
    Q_PROPERTY(AuthBloc *auth READ auth WRITE setAuth NOTIFY holdersChanged)
    Q_PROPERTY(LiveCatyBloc *liveCategories MEMBER m_liveCategories NOTIFY holdersChanged)
    Q_PROPERTY(MovieCatyBloc *movieCategories MEMBER m_movieCategories NOTIFY holdersChanged)
    Q_PROPERTY(SeriesCatyBloc *seriesCategories MEMBER m_seriesCategories NOTIFY holdersChanged)
    Q_PROPERTY(Toast *toast MEMBER m_toast NOTIFY holdersChanged)
    Q_MOC_INCLUDE("helpers/toast.h")
    Q_MOC_INCLUDE("logic/blocs/auth/auth_bloc.h")
    Q_MOC_INCLUDE("logic/blocs/categories/live_caty/live_caty_bloc.h")
    Q_MOC_INCLUDE("logic/blocs/categories/movie_caty/movie_caty_bloc.h")
    Q_MOC_INCLUDE("logic/blocs/categories/series_caty/series_caty_bloc.h")

public:
    using QObject::QObject;

    // A sign-in is under way: the screen takes no input.
    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] AuthBloc *auth() const { return m_auth; }
    void setAuth(AuthBloc *auth);

    // Sends the sign-in with the inputs exactly as typed; false, and nothing
    // sent, when one is empty or a sign-in is under way.
    Q_INVOKABLE bool signIn(const QString &username, const QString &password,
                            const QString &serverUrl);
    // Back while signing in: the form comes back and nothing is stored.
    Q_INVOKABLE void cancel();

signals:
    void busyChanged();
    void activeChanged();
    void holdersChanged();
    // The categories are loading; the screen gives way to the home screen.
    void signedIn();
    // The failure notice is shown.
    void failed(const QString &message);

private:
    void onAuthState();

    [[nodiscard]] CategoryHolders categories() const
    {
        return {m_liveCategories, m_movieCategories, m_seriesCategories};
    }

    AuthBloc *m_auth = nullptr;
    LiveCatyBloc *m_liveCategories = nullptr;
    MovieCatyBloc *m_movieCategories = nullptr;
    SeriesCatyBloc *m_seriesCategories = nullptr;
    Toast *m_toast = nullptr;
    bool m_busy = false;
    bool m_active = true;
};
