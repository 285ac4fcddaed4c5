#include "app/my_app.h"

#include <QQmlApplicationEngine>
#include <QUrl>

MyApp::MyApp(QObject *parent) : QObject(parent) {}

bool MyApp::start(QQmlApplicationEngine &engine)
{
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.load(QUrl(QStringLiteral("qrc:/Lumaro/presentation/Main.qml")));
    return !engine.rootObjects().isEmpty();
}
