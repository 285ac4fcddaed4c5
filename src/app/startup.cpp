#include "app/startup.h"

#include "app/my_app.h"
#include "helpers/log.h"
#include "repository/api/auth.h"
#include "repository/api/iptv.h"
#include "repository/locale/favorites.h"
#include "repository/locale/storage.h"
#include "repository/locale/watching.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include <clocale>

namespace {

// QCoro::waitFor never returns from a task that throws: the failure comes back as text.
QCoro::Task<QString> openStorageOrFailure()
{
    try {
        QCoro::Task<void> opening = openStorage();
        co_await opening;
    } catch (const std::exception &error) {
        co_return QString::fromUtf8(error.what());
    }
    co_return QString();
}

} // namespace

int runLumaro(int argc, char *argv[])
{
    // The video item renders through OpenGL only.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication application(argc, argv);
    // The media engine refuses to start under a locale whose decimal point is not ".".
    std::setlocale(LC_NUMERIC, "C");
    QGuiApplication::setApplicationName(QStringLiteral("Lumaro"));
    QGuiApplication::setOrganizationName(QStringLiteral("Lumaro"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Lumaro"));

    // Both containers are loaded before any screen exists, so that every later
    // read is answered from memory.
    const QString storageFailure = QCoro::waitFor(openStorageOrFailure());
    if (!storageFailure.isEmpty()) {
        writeLog(QStringLiteral("The storage could not be opened: ") + storageFailure);
        return 1;
    }

    auto ipTvApi = std::make_unique<IpTvApi>();
    MyApp myApp(std::move(ipTvApi), std::make_unique<AuthApi>(), std::make_unique<WatchingLocale>(),
                std::make_unique<FavoriteLocale>());
    QQmlApplicationEngine engine;
    if (!myApp.start(engine))
        return 1;
    return QGuiApplication::exec();
}
