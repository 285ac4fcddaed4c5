#include "app/my_app.h"
#include "app/startup.h"
#include "helpers/toast.h"
#include "repository/locale/key_value_store.h"
#include "repository/locale/sealed_file.h"
#include "repository/locale/storage.h"
#include "support/data_folder.h"
#include "support/log_capture.h"

#include <QDir>
#include <QFile>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <optional>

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

// Each test function is a start of its own (storage and its question are
// process-wide): CTest runs them one process each.
class TestStartupStorage : public QObject
{
    Q_OBJECT

private slots:
    void startAfreshByKeys();
    void notNowByMouseKeepsThingsForThisRun();

private:
    void startOnDamagedAndLockedData();

    TemporaryDataFolder m_folder;
    QByteArray m_locked;
    // Made once the test runs: QTest installs its own message handler first.
    std::optional<LogCapture> m_log;
    MyApp m_app;
    QQmlApplicationEngine m_engine;
    QQuickWindow *m_window = nullptr;
    QStringList m_qmlWarnings;
};

// The default container's file is damaged and "favorites" was sealed by a key
// this start cannot have (no keyring, no key file): start-up still opens both
// containers and shows the first screen, keeps both files, makes no second
// key, and the first screen asks what to do, "Not now" focused.
void TestStartupStorage::startOnDamagedAndLockedData()
{
    QVERIFY(QDir().mkpath(m_folder.path()));
    const QByteArray damaged = "LUMAROKV\x01 cut short";
    m_locked = seal(R"({"alice-fav-lives": "[]"})", StorageKey::generate(), "favorites");
    for (const auto &[name, bytes] :
         {std::pair{"default.store", damaged}, {"favorites.store", m_locked}}) {
        QFile file(m_folder.file(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    m_log.emplace();
    QCoro::waitFor(openStorage());
    QVERIFY(!locale().read("user"));
    QVERIFY(!favoritesLocale().read("alice-fav-lives"));
    QVERIFY(!favoritesLocale().isSaved());
    QVERIFY(m_log->anyLineContains("Storage container \"default\" is damaged"));
    QVERIFY(m_log->anyLineContains("Storage container \"favorites\": the key that sealed it is "
                                   "unavailable"));
    QVERIFY(!QFile::exists(m_folder.file("storage.key")));

    connect(&m_engine, &QQmlEngine::warnings, this, [this](const QList<QQmlError> &warnings) {
        for (const QQmlError &warning : warnings)
            m_qmlWarnings.append(warning.toString());
    });
    QVERIFY(startUserInterface(m_app, m_engine));
    m_window = qobject_cast<QQuickWindow *>(m_engine.rootObjects().value(0));
    QVERIFY(m_window && m_window->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    m_window->requestActivate();
    QTRY_VERIFY(showsFocus(named(m_window, "savedDataNotNow")));
    QVERIFY(
        named(m_window, "savedDataMessage")->property("text").toString().contains(m_folder.path()));
    QVERIFY(!Toast::instance()->shown());
}

// Starting afresh by keys keeps the unopened file aside and saves again, so
// the next start opens what is changed now.
void TestStartupStorage::startAfreshByKeys()
{
    startOnDamagedAndLockedData();
    if (QTest::currentTestFailed())
        return;
    QQuickItem *notNow = named(m_window, "savedDataNotNow");
    QQuickItem *startAfresh = named(m_window, "savedDataStartAfresh");
    // Every focus stop of the dialog is marked; the arrows stay inside it.
    QTest::keyClick(m_window, Qt::Key_Right);
    QTRY_VERIFY(showsFocus(startAfresh));
    QVERIFY(!showsFocus(notNow));
    QTest::keyClick(m_window, Qt::Key_Left);
    QTRY_VERIFY(showsFocus(notNow));
    QTest::keyClick(m_window, Qt::Key_Down);
    QVERIFY(showsFocus(notNow));
    QTest::keyClick(m_window, Qt::Key_Right);
    QTRY_VERIFY(showsFocus(startAfresh));
    QTest::keyClick(m_window, Qt::Key_Select);

    QTRY_VERIFY(!startAfresh->isVisible());
    QVERIFY(Toast::instance()->shown());
    QCOMPARE(Toast::instance()->title(), u"Saved data starts afresh"_qs);
    QVERIFY(favoritesLocale().isSaved());
    QCoro::waitFor(favoritesLocale().write("alice-fav-lives", "[]"));
    // The first screen goes on as usual: no account, so to the sign-in.
    QTRY_VERIFY_WITH_TIMEOUT(m_log->anyLineContains("Route /register-tv"), 10000);
    QVERIFY2(m_qmlWarnings.isEmpty(), qPrintable(m_qmlWarnings.join(u'\n')));

    const QDir data(m_folder.path());
    QCOMPARE(data.entryList({"default.store.damaged-*"}).size(), 1);
    const QStringList aside = data.entryList({"favorites.store.unopened-*"});
    QCOMPARE(aside.size(), 1);
    QFile keptAside(data.filePath(aside.first()));
    QVERIFY(keptAside.open(QIODevice::ReadOnly));
    QCOMPARE(keptAside.readAll(), m_locked);
    KeyValueStore nextStart(m_folder.path());
    KeyValueContainer *favorites = QCoro::waitFor(nextStart.open(QStringLiteral("favorites")));
    QCOMPARE(nextStart.unopenedData(), UnopenedData::None);
    QVERIFY(*favorites->read("alice-fav-lives") == StoredValue("[]"));
}

// "Not now" by mouse, after the first screen's 3 seconds have run out: the
// screen goes on only then, the file stays as it was, nothing is saved this
// run, and a sign-out's return to the first screen asks no more.
void TestStartupStorage::notNowByMouseKeepsThingsForThisRun()
{
    startOnDamagedAndLockedData();
    if (QTest::currentTestFailed())
        return;
    const auto splash = [this] {
        return named(m_window, "stack")->property("currentItem").value<QQuickItem *>();
    };
    QQuickItem *firstSplash = splash();
    QTRY_COMPARE_WITH_TIMEOUT(firstSplash->property("pendingRoute").toString(), u"/register-tv"_qs,
                              10000);
    QVERIFY(!m_log->anyLineContains("Route /register-tv"));
    QQuickItem *notNow = named(m_window, "savedDataNotNow");
    QTest::mouseClick(m_window, Qt::LeftButton, {},
                      notNow->mapToScene(QPointF(notNow->width(), notNow->height()) / 2).toPoint());
    QTRY_VERIFY(m_log->anyLineContains("Route /register-tv"));
    QVERIFY(!favoritesLocale().isSaved());
    QFile favorites(m_folder.file("favorites.store"));
    QVERIFY(favorites.open(QIODevice::ReadOnly));
    QCOMPARE(favorites.readAll(), m_locked);

    QQmlExpression signOut(qmlContext(m_window), m_window, u"Navigator.clearAndOpen(\"/\")"_qs);
    signOut.evaluate();
    QTRY_VERIFY(splash() && splash()->property("pendingRoute").isValid());
    // The question would open on the screen's first turn of the event loop.
    QCoreApplication::processEvents();
    for (const QQuickItem *button : m_window->findChildren<QQuickItem *>("savedDataNotNow"))
        QVERIFY(!button->isVisible());
    QVERIFY2(m_qmlWarnings.isEmpty(), qPrintable(m_qmlWarnings.join(u'\n')));
}

QTEST_MAIN(TestStartupStorage)
#include "test_startup_storage.moc"
