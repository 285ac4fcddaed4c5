#pragma once

#include <QObject>

#include <memory>

class AuthApi;
class FavoriteLocale;
class IpTvApi;
class ImageNetworkFactory;
class PlatformServices;
class QQmlEngine;
class QQmlApplicationEngine;
class StateHolders;
class WatchingLocale;

// The application object: owns the long-lived services and starts the
// user interface at the route "/".
class MyApp : public QObject
{
    Q_OBJECT

public:
    MyApp(std::unique_ptr<IpTvApi> ipTvApi, std::unique_ptr<AuthApi> authApi,
          std::unique_ptr<WatchingLocale> watchingLocale,
          std::unique_ptr<FavoriteLocale> favoriteLocale,
          std::unique_ptr<PlatformServices> platformServices, QObject *parent = nullptr);
    // A new set of the services, the desktop's own platform services but
    // where others are given.
    explicit MyApp(std::unique_ptr<PlatformServices> platformServices, QObject *parent = nullptr);
    explicit MyApp(QObject *parent = nullptr);
    ~MyApp() override;

    [[nodiscard]] IpTvApi &ipTvApi() const { return *m_ipTvApi; }
    [[nodiscard]] AuthApi &authApi() const { return *m_authApi; }
    [[nodiscard]] WatchingLocale &watchingLocale() const { return *m_watchingLocale; }
    [[nodiscard]] FavoriteLocale &favoriteLocale() const { return *m_favoriteLocale; }
    [[nodiscard]] PlatformServices &platformServices() const { return *m_platformServices; }
    // The application-wide state holders, each made at its first look-up.
    [[nodiscard]] StateHolders &stateHolders() const { return *m_stateHolders; }

    // Loads the root window; false when it could not be created.
    bool start(QQmlApplicationEngine &engine);

    // What every engine showing the application's QML needs: style, fonts,
    // the module's import path and the cached image loader. The engine must
    // not outlive this object.
    void prepareEngine(QQmlEngine &engine);

private:
    std::unique_ptr<IpTvApi> m_ipTvApi;
    std::unique_ptr<AuthApi> m_authApi;
    std::unique_ptr<WatchingLocale> m_watchingLocale;
    std::unique_ptr<FavoriteLocale> m_favoriteLocale;
    std::unique_ptr<ImageNetworkFactory> m_imageNetwork;
    std::unique_ptr<PlatformServices> m_platformServices;
    // Last: the holders use the services above.
    std::unique_ptr<StateHolders> m_stateHolders;
};
