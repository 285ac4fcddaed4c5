#include "support/app_window.h"
#include "support/demo_provider.h"
#include "support/log_capture.h"

#include <QQuickItem>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(LumaroPlugin)

// The start and sign-in screens as a new user meets them.
class TestStartScreens : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void opensAtSplashScreen();

private:
    DemoProvider m_provider;
    std::unique_ptr<AppWindow> m_app;
};

void TestStartScreens::initTestCase()
{
    QVERIFY(m_provider.isRunning());
    m_app = std::make_unique<AppWindow>();
    QVERIFY(m_app->isOpen());
}

void TestStartScreens::cleanup()
{
    QCOMPARE(m_app->qmlWarnings(), QStringList());
}

void TestStartScreens::opensAtSplashScreen()
{
    QVERIFY(m_app->waitForScreen(QStringLiteral("SplashScreen")));
    QCOMPARE(m_app->depth(), 1);
}

QTEST_MAIN(TestStartScreens)
#include "test_start_screens.moc"
