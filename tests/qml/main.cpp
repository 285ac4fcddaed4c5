#include "app/my_app.h"

#include <QQmlEngine>
#include <QStandardPaths>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(LumaroPlugin)

// Gives every test engine what the application's own engine gets.
class Setup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable() { QStandardPaths::setTestModeEnabled(true); }
    void qmlEngineAvailable(QQmlEngine *engine) { m_app.prepareEngine(*engine); }

private:
    MyApp m_app;
};

QUICK_TEST_MAIN_WITH_SETUP(lumaro_qml, Setup)

#include "main.moc"
