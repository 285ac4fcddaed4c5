#include "app/my_app.h"

#include "app/fonts.h"
#include "app/image_loader.h"
#include "platform/system_ui.h"

#include <QGuiApplication>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QUrl>

MyApp::MyApp(QObject *parent)
    : QObject(parent), m_imageNetwork(std::make_unique<ImageNetworkFactory>())
{}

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
    loadApplicationFonts();
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.setNetworkAccessManagerFactory(m_imageNetwork.get());
}

bool MyApp::start(QQmlApplicationEngine &engine)
{
    hideSystemOverlays();
    prepareEngine(engine);
    engine.load(QUrl(QStringLiteral("qrc:/Lumaro/presentation/Main.qml")));
    return !engine.rootObjects().isEmpty();
}
