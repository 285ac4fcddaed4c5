#include "app/my_app.h"

#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(LumaroPlugin)

class TestAppStart : public QObject
{
    Q_OBJECT

private slots:
    void opensTitledWindowAtRoot()
    {
        MyApp app;
        QQmlApplicationEngine engine;
        QVERIFY(app.start(engine));
        auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
        QVERIFY(window);
        QCOMPARE(window->title(), QStringLiteral("Lumaro"));
        QVERIFY(window->isVisible());
        QObject *splash = window->findChild<QObject *>(QString(), Qt::FindChildrenRecursively);
        QVERIFY(splash);
    }
};

QTEST_MAIN(TestAppStart)
#include "test_app_start.moc"
