#include "app/my_app.h"
#include "repository/api/auth.h"
#include "repository/api/iptv.h"
#include "repository/locale/favorites.h"
#include "repository/locale/watching.h"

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
        MyApp app(std::make_unique<IpTvApi>(), std::make_unique<AuthApi>(),
                  std::make_unique<WatchingLocale>(), std::make_unique<FavoriteLocale>());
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
