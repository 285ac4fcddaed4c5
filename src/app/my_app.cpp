/*
 * Gathers the application's services and brings up its QML interface. The shorter constructors
 * delegate to the full one and fill in default services on the way. start() prepares the engine
 * and then loads the root window; that order matters, as the style, import path and network
 * factory must be in place before any QML loads.
 */
#include "app/my_app.h"

#include "repository/api/auth.h"
#include "repository/api/iptv.h"
#include "repository/locale/favorites.h"
#include "repository/locale/watching.h"

#include "app/fonts.h"
#include "app/quiet_image_provider.h"
#include "app/state_holders.h"
#include "platform/platform_services.h"
#include "platform/system_ui.h"
#include "presentation/image_loader.h"

#include <QGuiApplication>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QUrl>

// Members are built in the order the class declares them, not the order written here. The holders
// receive *this during construction, when the services are already set, and are destroyed before
// them.
MyApp::MyApp(std::unique_ptr<IpTvApi> ipTvApi, std::unique_ptr<AuthApi> authApi,
             std::unique_ptr<WatchingLocale> watchingLocale,
             std::unique_ptr<FavoriteLocale> favoriteLocale,
             std::unique_ptr<PlatformServices> platformServices, QObject *parent)
    : QObject(parent), m_ipTvApi(std::move(ipTvApi)), m_authApi(std::move(authApi)),
      m_watchingLocale(std::move(watchingLocale)), m_favoriteLocale(std::move(favoriteLocale)),
      m_imageNetwork(std::make_unique<ImageNetworkFactory>()),
      m_platformServices(std::move(platformServices)),
      m_stateHolders(std::make_unique<StateHolders>(*this))
{}

MyApp::MyApp(std::unique_ptr<PlatformServices> platformServices, QObject *parent)
    : MyApp(std::make_unique<IpTvApi>(), std::make_unique<AuthApi>(),
            std::make_unique<WatchingLocale>(), std::make_unique<FavoriteLocale>(),
            std::move(platformServices), parent)
{}

MyApp::MyApp(QObject *parent) : MyApp(std::make_unique<PlatformServices>(), parent) {}

// Defined here, where the owned types are complete: the header only forward-declares them, and
// unique_ptr needs the full type to delete its object.
MyApp::~MyApp() = default;

void MyApp::prepareEngine(QQmlEngine &engine)
{
    // The toolkit's dark theme is the base of the application's look.
    // The style can be chosen only before the first engine loads the controls.
    if (QQuickStyle::name() != QLatin1String("Material"))
        QQuickStyle::setStyle(QStringLiteral("Material"));
    // English (United States), left to right, whatever the machine's locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    // The result is ignored: a missing font leaves a warning in the log, and the start goes on.
    loadApplicationFonts();
    engine.addImportPath(QStringLiteral("qrc:/"));
    // The engine does not take ownership of the factory, unlike the provider below, so the member
    // keeps it alive.
    engine.setNetworkAccessManagerFactory(m_imageNetwork.get());
    // The engine owns its providers.
    if (!engine.imageProvider(QStringLiteral("quiet")))
        engine.addImageProvider(QStringLiteral("quiet"), new QuietImageProvider);
}

bool MyApp::start(QQmlApplicationEngine &engine)
{
    hideSystemOverlays();
    prepareEngine(engine);
    engine.load(QUrl(QStringLiteral("qrc:/Lumaro/presentation/Main.qml")));
    // load() returns no result; a root that could not be created shows as an empty list.
    return !engine.rootObjects().isEmpty();
}
