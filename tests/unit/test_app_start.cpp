/*
 * Brings up the whole user interface and inspects the live result from outside: the window through
 * its Qt type, the navigator and its screen through their meta-objects. Storage is opened in a
 * temporary data folder before the interface starts.
 */
#include "app/my_app.h"
#include "app/startup.h"
#include "helpers/toast.h"
#include "repository/locale/storage.h"
#include "support/data_folder.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <algorithm>

// A statically linked QML plugin must be imported by name, or its types are not registered.
Q_IMPORT_QML_PLUGIN(LumaroPlugin)

class TestAppStart : public QObject
{
    Q_OBJECT

private slots:
    void opensTitledWindowAtSplashScreen();
};

// A clean start: the window, titled, with the splash screen alone on the
// navigator's stack, and no notice.
void TestAppStart::opensTitledWindowAtSplashScreen()
{
    TemporaryDataFolder folder;
    QCoro::waitFor(openStorage());
    MyApp app;
    QQmlApplicationEngine engine;
    QVERIFY(startUserInterface(app, engine));
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
    QVERIFY(window);
    QCOMPARE(window->title(), QStringLiteral("Lumaro"));
    QVERIFY(window->isVisible());
    QVERIFY(!Toast::instance()->shown());

    const QList<QQuickItem *> items = window->findChildren<QQuickItem *>();
    const auto stack = std::find_if(items.begin(), items.end(), [](const QQuickItem *item) {
        // Qt keeps this class in its private headers, so it is matched by name.
        return item->inherits("QQuickStackView");
    });
    QVERIFY(stack != items.end());
    QCOMPARE((*stack)->property("depth").toInt(), 1);
    auto *screen = (*stack)->property("currentItem").value<QQuickItem *>();
    QVERIFY(screen);
    // QML types get a generated class name with a varying suffix, so the prefix is compared.
    QVERIFY2(QByteArray(screen->metaObject()->className()).startsWith("SplashScreen_QMLTYPE"),
             screen->metaObject()->className());
}

QTEST_MAIN(TestAppStart)
#include "test_app_start.moc"
