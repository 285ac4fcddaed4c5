#include "app/my_app.h"
#include "app/startup.h"
#include "helpers/toast.h"
#include "repository/api/auth.h"
#include "repository/api/iptv.h"
#include "repository/locale/favorites.h"
#include "repository/locale/key_value_store.h"
#include "repository/locale/sealed_file.h"
#include "repository/locale/storage.h"
#include "repository/locale/watching.h"
#include "support/data_folder.h"
#include "support/log_capture.h"

#include <QDir>
#include <QFile>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(LumaroPlugin)

class TestStartupStorage : public QObject
{
    Q_OBJECT

private slots:
    void reachesFirstScreenPastDamagedAndLockedContainers();
};

// The default container's file is damaged and "favorites" was sealed by a key
// this start cannot have (a keyring that stays locked): start-up still opens
// both containers and shows the first screen, keeps both files, makes no
// second key, and says once on screen that stored data could not be opened.
void TestStartupStorage::reachesFirstScreenPastDamagedAndLockedContainers()
{
    TemporaryDataFolder folder;
    QVERIFY(QDir().mkpath(folder.path()));
    const QByteArray damaged = "LUMAROKV\x01 cut short";
    const QByteArray locked =
        seal(R"({"alice-fav-lives": "[]"})", StorageKey::generate(), "favorites");
    for (const auto &[name, bytes] :
         {std::pair{"default.store", damaged}, {"favorites.store", locked}}) {
        QFile file(folder.file(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    LogCapture log;
    QCoro::waitFor(openStorage());
    QVERIFY(!locale().read("user"));
    QVERIFY(!favoritesLocale().read("alice-fav-lives"));
    QVERIFY(!favoritesLocale().isSaved());
    QVERIFY(log.anyLineContains("Storage container \"default\" is damaged"));
    QVERIFY(log.anyLineContains("Storage container \"favorites\": the key that sealed it is "
                                "unavailable"));

    MyApp app(std::make_unique<IpTvApi>(), std::make_unique<AuthApi>(),
              std::make_unique<WatchingLocale>(), std::make_unique<FavoriteLocale>());
    QQmlApplicationEngine engine;
    QSignalSpy notices(Toast::instance(), &Toast::changed);
    QVERIFY(startUserInterface(app, engine));
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
    QVERIFY(window && window->isVisible());
    QCOMPARE(notices.size(), 1);
    QVERIFY(Toast::instance()->shown() && Toast::instance()->atTop());
    auto *card = window->findChild<QQuickItem *>(QStringLiteral("toastCard"));
    QVERIFY(card);
    QTRY_COMPARE(card->opacity(), 1.0);
    QCOMPARE(window->findChild<QQuickItem *>(QStringLiteral("toastTitle"))->property("text"),
             u"Saved data could not be opened"_qs);
    QCOMPARE(window->findChild<QQuickItem *>(QStringLiteral("toastMessage"))->property("text"),
             u"It is left as it was; changes made now are not saved."_qs);

    const QDir data(folder.path());
    QCOMPARE(data.entryList({"default.store.damaged-*"}).size(), 1);
    QFile favorites(folder.file("favorites.store"));
    QVERIFY(favorites.open(QIODevice::ReadOnly));
    QCOMPARE(favorites.readAll(), locked);
    QVERIFY(!QFile::exists(folder.file("storage.key")));
}

QTEST_MAIN(TestStartupStorage)
#include "test_startup_storage.moc"
