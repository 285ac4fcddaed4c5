#include "app/startup.h"

#include "app/my_app.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include <clocale>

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

    MyApp myApp;
    QQmlApplicationEngine engine;
    if (!myApp.start(engine))
        return 1;
    return QGuiApplication::exec();
}
