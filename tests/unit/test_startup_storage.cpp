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
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(LumaroPlugin)

namespace {

QQuickItem *named(QQuickWindow *window, const char *name)
{
    return window->findChild<QQuickItem *>(QString::fromLatin1(name));
}

// The focused control shows its focus mark.
bool showsFocus(QQuickItem *control)
{
    auto *mark = control ? control->findChild<QQuickItem *>(QStringLiteral("focusMark")) : nullptr;
    return control && control->hasActiveFocus() && mark && mark->isVisible() &&
           mark->property("marked").toBool();
}

} // namespace

class TestStartupStorage : public QObject
{
    Q_OBJECT

private slots:
    void reachesFirstScreenPastDamagedAndLockedContainers();
};

// The default container's file is damaged and "favorites" was sealed by a key
// this start cannot have (no keyring, no key file): start-up still opens both
// containers and shows the first screen, keeps both files and makes no second
// key. The first screen offers the way out, by keys: starting afresh keeps
// the unopened file aside and saves again, so the next start opens what is
// changed now.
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
    QVERIFY(!QFile::exists(folder.file("storage.key")));

    MyApp app(std::make_unique<IpTvApi>(), std::make_unique<AuthApi>(),
              std::make_unique<WatchingLocale>(), std::make_unique<FavoriteLocale>());
    QQmlApplicationEngine engine;
    QStringList qmlWarnings;
    connect(&engine, &QQmlEngine::warnings, this, [&qmlWarnings](const QList<QQmlError> &warnings) {
        for (const QQmlError &warning : warnings)
            qmlWarnings.append(warning.toString());
    });
    QVERIFY(startUserInterface(app, engine));
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().value(0));
    QVERIFY(window && window->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->requestActivate();

    QQuickItem *notNow = named(window, "savedDataNotNow");
    QQuickItem *startAfresh = named(window, "savedDataStartAfresh");
    QVERIFY(notNow && startAfresh);
    QTRY_VERIFY(showsFocus(notNow));
    QVERIFY(named(window, "savedDataMessage")->property("text").toString().contains(folder.path()));
    QVERIFY(!Toast::instance()->shown());
    // Every focus stop of the dialog is marked; the arrows stay inside it.
    QTest::keyClick(window, Qt::Key_Right);
    QTRY_VERIFY(showsFocus(startAfresh));
    QVERIFY(!showsFocus(notNow));
    QTest::keyClick(window, Qt::Key_Left);
    QTRY_VERIFY(showsFocus(notNow));
    QTest::keyClick(window, Qt::Key_Down);
    QVERIFY(showsFocus(notNow));
    QTest::keyClick(window, Qt::Key_Right);
    QTRY_VERIFY(showsFocus(startAfresh));
    QTest::keyClick(window, Qt::Key_Select);

    QTRY_VERIFY(!startAfresh->isVisible());
    QVERIFY(Toast::instance()->shown());
    QCOMPARE(Toast::instance()->title(), u"Saved data starts afresh"_qs);
    QVERIFY(favoritesLocale().isSaved());
    QCoro::waitFor(favoritesLocale().write("alice-fav-lives", "[]"));
    // The first screen goes on as usual: no account, so to the sign-in.
    QTRY_VERIFY_WITH_TIMEOUT(log.anyLineContains("Route /register-tv"), 10000);
    QVERIFY2(qmlWarnings.isEmpty(), qPrintable(qmlWarnings.join(u'\n')));

    const QDir data(folder.path());
    QCOMPARE(data.entryList({"default.store.damaged-*"}).size(), 1);
    const QStringList aside = data.entryList({"favorites.store.unopened-*"});
    QCOMPARE(aside.size(), 1);
    QFile keptAside(data.filePath(aside.first()));
    QVERIFY(keptAside.open(QIODevice::ReadOnly));
    QCOMPARE(keptAside.readAll(), locked);
    KeyValueStore nextStart(folder.path());
    KeyValueContainer *favorites = QCoro::waitFor(nextStart.open(QStringLiteral("favorites")));
    QCOMPARE(nextStart.unopenedData(), UnopenedData::None);
    QVERIFY(*favorites->read("alice-fav-lives") == StoredValue("[]"));
}

QTEST_MAIN(TestStartupStorage)
#include "test_startup_storage.moc"
