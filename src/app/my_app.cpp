#include "app/my_app.h"

#include "repository/api/auth.h"
#include "repository/api/iptv.h"
#include "repository/locale/favorites.h"
#include "repository/locale/watching.h"

#include <QQmlApplicationEngine>
#include <QUrl>

MyApp::MyApp(std::unique_ptr<IpTvApi> ipTvApi, std::unique_ptr<AuthApi> authApi,
             std::unique_ptr<WatchingLocale> watchingLocale,
             std::unique_ptr<FavoriteLocale> favoriteLocale, QObject *parent)
    : QObject(parent), m_ipTvApi(std::move(ipTvApi)), m_authApi(std::move(authApi)),
      m_watchingLocale(std::move(watchingLocale)), m_favoriteLocale(std::move(favoriteLocale))
{}

MyApp::~MyApp() = default;

bool MyApp::start(QQmlApplicationEngine &engine)
{
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.load(QUrl(QStringLiteral("qrc:/Lumaro/presentation/Main.qml")));
    return !engine.rootObjects().isEmpty();
}
