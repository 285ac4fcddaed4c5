#include "app/state_holders.h"
#include "helpers/fixed_addresses.h"
#include "platform/media_engine.h"
#include "platform/media_player.h"
#include "platform/platform_services.h"
#include "platform/wake_lock.h"
#include "presentation/widgets/movie/trailer_dialog_logic.h"
#include "support/app_window.h"
#include "support/demo_provider.h"
#include "support/focus_walk.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <unistd.h>

// References the statically linked QML plugin; without it the linker could drop the plugin and
// "import Lumaro" in openDialog() would find no types.
Q_IMPORT_QML_PLUGIN(LumaroPlugin)

namespace {

const QString kTrailerId = QStringLiteral("Lm4r0Tr41l3");

// This process's running yt-dlp children (libmpv starts them for the trailer).
int ytdlpChildren()
{
    int count = 0;
    const QString self = QString::number(getpid());
    // Directories that are no process are listed too, and a process may end before its turn; where
    // the stat file does not open, the entry is skipped.
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &pid : entries) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // "pid (comm) state ppid ...": comm may hold blanks, so split after ')'.
        const QString line = QString::fromUtf8(stat.readAll());
        // For "812 (yt-dlp) S 640 ..." the text after ") " is "S 640 ...", so field 0 is the state
        // and field 1 the parent's pid.
        const QStringList fields = line.mid(line.lastIndexOf(u')') + 2).split(u' ');
        QFile command(QStringLiteral("/proc/%1/cmdline").arg(pid));
        // The command line is searched because a script can run under its interpreter's name. A
        // child that has ended but is not yet reaped has an empty command line and is not counted.
        if (fields.size() > 1 && fields.at(1) == self && command.open(QIODevice::ReadOnly) &&
            command.readAll().contains("yt-dlp"))
            ++count;
    }
    return count;
}

} // namespace

// The trailer dialog over a screen of the application's window, driven by
// keys, its trailers resolved by yt-dlp from the demo provider. Under Xvfb,
// away from the desktop's session bus (the wake lock's holders still count).
class TestTrailerDialog : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs initTestCase() once before the tests and cleanupTestCase() once after them;
    // init() and cleanup() run around each test, and again for each row of its _data function.
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void addressKeepsTheIdOneSegment_data();
    void addressKeepsTheIdOneSegment();
    void opensOnExitAndSelectCloses();
    void closesByBackAndClickOutside_data();
    void closesByBackAndClickOutside();
    void coverOnlyWhereGiven_data();
    void coverOnlyWhereGiven();
    void playsPausesAndStopsAtOnce();
    void playBeforeReadyStartsOnceReady();
    void closingDuringSetUpEndsTheResolver();
    void unresolvableIdShowsTheError();
    void fullScreenFillsTheWindowWithNotice();

private:
    void openDialog(const QString &trailerId, const QString &cover = {});
    [[nodiscard]] QQuickItem *item(const char *name) const;
    [[nodiscard]] TrailerDialogLogic *logic() const;
    [[nodiscard]] MediaPlayer *player() const;
    [[nodiscard]] WakeLock &wakeLock() const;
    [[nodiscard]] QString playLabel() const;
    [[nodiscard]] bool dialogOpen() const;

    // Constructed with the test object, so its address file is in place before initTestCase()
    // creates the window that reads it.
    DemoProvider m_provider;
    std::unique_ptr<AppWindow> m_app;
    // Holds the dialog under test. Owned here; null until openDialog() sets it and again after
    // cleanup(), so the lookups check it.
    QObject *m_host = nullptr;
};

void TestTrailerDialog::initTestCase()
{
    // A failure in initTestCase() makes Qt Test skip all the tests, so a provider that did not
    // start is reported once.
    QVERIFY(m_provider.isRunning());
    // Set before the window exists, so that none of its players is created ahead of these
    // defaults.
    MediaEngine::instance().setDefaultOptions(MediaPlayerOptions{.ytdl = false, .audio = false});
    // Fails at once if the addresses came from elsewhere, such as a configuration folder set
    // before the run; the trailers would then be asked from another host.
    QCOMPARE(FixedAddresses::current().trailerShortLinkBase, m_provider.baseUrl());
    m_app = std::make_unique<AppWindow>();
    QVERIFY(m_app->isOpen());
    // Qt Quick gives items active focus only in the active window, and the tests check focus
    // throughout.
    QVERIFY(QTest::qWaitForWindowActive(m_app->window()));
    m_app->addStandInRoute(QStringLiteral("/details"), QStringLiteral("detailsStandIn"));
}

void TestTrailerDialog::init()
{
    QVERIFY(m_provider.clearFaults());
    QVERIFY(m_provider.clearRequests());
    // The wait below also covers the stack's transition, so currentScreen() is settled when
    // openDialog() parents its host to it.
    m_app->clearAndOpen(QStringLiteral("/details"));
    QVERIFY(m_app->waitForScreen(QStringLiteral("detailsStandIn")));
}

void TestTrailerDialog::cleanup()
{
    // The window never empties this list, so it also holds warnings from start-up and from earlier
    // tests.
    QCOMPARE(m_app->qmlWarnings(), QStringList());
    // The member is cleared in the same step, so no lookup can follow a pointer to the deleted
    // host.
    delete std::exchange(m_host, nullptr);
    // Nothing of a dialog outlives it.
    QTRY_COMPARE(wakeLock().holders(), 0);
    // Child processes end on their own time, so the count is polled instead of read once.
    QTRY_COMPARE(ytdlpChildren(), 0);
}

void TestTrailerDialog::cleanupTestCase()
{
    // The window goes while the provider it talks to is still running.
    m_app.reset();
}

// Builds the dialog inside a host item on the current screen, opens it through the Navigator and
// returns once it is open with focus on Exit. The key sequences in the tests count from that
// button.
void TestTrailerDialog::openDialog(const QString &trailerId, const QString &cover)
{
    QQmlComponent component(&m_app->engine());
    component.setData("import QtQuick\nimport Lumaro\n"
                      "Item { property alias dialog: dialog\n"
                      "DialogTrailerYoutube { id: dialog } }",
                      QUrl());
    // The parent is an initial property, so the host already belongs to the screen when its
    // creation completes.
    auto *host = qobject_cast<QQuickItem *>(component.createWithInitialProperties(
        {{QStringLiteral("parent"), QVariant::fromValue(m_app->currentScreen())}}));
    QVERIFY2(host, qPrintable(component.errorString()));
    m_host = host;
    QObject *dialog = host->property("dialog").value<QObject *>();
    dialog->setProperty("trailerId", trailerId);
    dialog->setProperty("coverAddress", cover);
    // Untyped parameters of a QML function are QVariant to the meta-object system; a bare QObject
    // pointer would not match the method.
    QMetaObject::invokeMethod(m_app->navigator(), "openDialog",
                              Q_ARG(QVariant, QVariant::fromValue(dialog)));
    QTRY_VERIFY(dialogOpen());
    // The button may not exist yet while this polls, hence the null check before the focus check.
    QTRY_VERIFY(item("trailerExitButton") && item("trailerExitButton")->hasActiveFocus());
}

QQuickItem *TestTrailerDialog::item(const char *name) const
{
    // Searches the whole window and not only m_host, and yields null when no item has the name.
    return m_app->find(QString::fromLatin1(name));
}

TrailerDialogLogic *TestTrailerDialog::logic() const
{
    QObject *dialog = m_host ? m_host->property("dialog").value<QObject *>() : nullptr;
    return dialog ? dialog->findChild<TrailerDialogLogic *>() : nullptr;
}

// Null when the logic has no session. The host lives until cleanup(), so after a close a null here
// tells that the dialog let its player go, not that the host is missing.
MediaPlayer *TestTrailerDialog::player() const
{
    TrailerDialogLogic *dialogLogic = logic();
    return dialogLogic && dialogLogic->session() ? dialogLogic->session()->player() : nullptr;
}

WakeLock &TestTrailerDialog::wakeLock() const
{
    return StateHolders::instance().platformServices().wakeLock();
}

QString TestTrailerDialog::playLabel() const
{
    QQuickItem *button = item("trailerPlayButton");
    return button ? button->property("text").toString() : QString();
}

bool TestTrailerDialog::dialogOpen() const
{
    QObject *dialog = m_host ? m_host->property("dialog").value<QObject *>() : nullptr;
    return dialog && dialog->property("opened").toBool();
}

void TestTrailerDialog::addressKeepsTheIdOneSegment_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("address");
    const QString base = QStringLiteral("https://short.example");
    QTest::newRow("video id") << QStringLiteral("aB3-_x9") << base + QStringLiteral("/aB3-_x9");
    // Dots and slashes are both encoded: "../x" becomes "%2E%2E%2Fx", which no address clean-up
    // can read as a step upwards.
    QTest::newRow("path climb") << QStringLiteral("../x") << base + QStringLiteral("/%2E%2E%2Fx");
    QTest::newRow("query and fragment")
        << QStringLiteral("a?b=1#c") << base + QStringLiteral("/a%3Fb%3D1%23c");
    // The last character is U+00E9, two bytes in UTF-8, hence %C3%A9.
    QTest::newRow("blank and non-ASCII")
        << QStringLiteral("a b\u00e9") << base + QStringLiteral("/a%20b%C3%A9");
    // A raw "@" joined straight to the base would turn the base's host into user information and
    // name another host.
    QTest::newRow("other host") << QStringLiteral("@evil.example/")
                                << base + QStringLiteral("/%40evil%2Eexample%2F");
    QTest::newRow("empty") << QString() << base + u'/';
}

void TestTrailerDialog::addressKeepsTheIdOneSegment()
{
    QFETCH(QString, id);
    QFETCH(QString, address);
    QCOMPARE(trailerAddress(QStringLiteral("https://short.example"), id), address);
    // A base that already ends in a slash must give the same address, with one slash between base
    // and id and not two.
    QCOMPARE(trailerAddress(QStringLiteral("https://short.example/"), id), address);
}

void TestTrailerDialog::opensOnExitAndSelectCloses()
{
    openDialog(kTrailerId);
    QVERIFY(player());
    QCOMPARE(playLabel(), QStringLiteral("Play"));
    // An empty string from unseenFocus() or walkKeys() means there was nothing to report.
    QCOMPARE(unseenFocus(*m_app), QString());
    // The four moves end where they began, so Select below acts on Exit again.
    QCOMPARE(walkKeys(*m_app, {Qt::Key_Right, Qt::Key_Up, Qt::Key_Down, Qt::Key_Left}), QString());
    QVERIFY(item("trailerExitButton")->hasActiveFocus());
    m_app->key(Qt::Key_Select);
    QTRY_VERIFY(!dialogOpen());
    QVERIFY(!player());
    QCOMPARE(m_app->currentScreenName(), QStringLiteral("detailsStandIn"));
}

void TestTrailerDialog::closesByBackAndClickOutside_data()
{
    QTest::addColumn<int>("way");
    QTest::newRow("back key") << 0;
    QTest::newRow("escape") << 1;
    QTest::newRow("click outside") << 2;
}

void TestTrailerDialog::closesByBackAndClickOutside()
{
    QFETCH(int, way);
    openDialog(kTrailerId);
    // The numbers match the rows above. The click lands five pixels from the window's top left
    // corner, outside the dialog.
    if (way == 0)
        m_app->key(Qt::Key_Back);
    else if (way == 1)
        m_app->key(Qt::Key_Escape);
    else
        QTest::mouseClick(m_app->window(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTRY_VERIFY(!dialogOpen());
    QVERIFY(!player());
    // The screen below stays.
    QCOMPARE(m_app->currentScreenName(), QStringLiteral("detailsStandIn"));
}

void TestTrailerDialog::coverOnlyWhereGiven_data()
{
    QTest::addColumn<bool>("given");
    QTest::newRow("cover") << true;
    QTest::newRow("no cover") << false;
}

void TestTrailerDialog::coverOnlyWhereGiven()
{
    QFETCH(bool, given);
    const QString cover =
        given ? m_provider.baseUrl() + QStringLiteral("/images/backdrop-1.png") : QString();
    openDialog(kTrailerId, cover);
    QQuickItem *coverItem = item("trailerCover");
    QVERIFY(coverItem);
    // The cover item exists in both rows; only its visibility follows the given address.
    QCOMPARE(coverItem->isVisible(), given);
    QVERIFY(!item("trailerPicture")->isVisible());
    QVERIFY(!item("trailerError")->isVisible());
    // The area keeps the 16:9 frame.
    QQuickItem *area = item("trailerPlayerArea");
    // A width of 800 asks for a height of 450; less than one pixel of difference is allowed for
    // rounding.
    QVERIFY(qAbs(area->width() * 9 / 16 - area->height()) < 1);
}

void TestTrailerDialog::playsPausesAndStopsAtOnce()
{
    openDialog(kTrailerId);
    // The lock is held from opening on, before anything plays.
    QCOMPARE(wakeLock().holders(), 1);
    // A QPointer turns null when the player is deleted, so the checks after closing can still use
    // it.
    QPointer<MediaPlayer> playing = player();
    // No autostart: set-up finishes paused.
    QTRY_VERIFY_WITH_TIMEOUT(playing->initialised(), 20000);
    QVERIFY(!playing->playing());
    QCOMPARE(playLabel(), QStringLiteral("Play"));
    // Right moves from Exit to the play button.
    m_app->key(Qt::Key_Right);
    m_app->key(Qt::Key_Select);
    QTRY_COMPARE(playLabel(), QStringLiteral("Pause"));
    QVERIFY(item("trailerPicture")->isVisible());
    // The position is in microseconds, so this waits for two seconds of playback and not just for
    // the label to change.
    QTRY_VERIFY_WITH_TIMEOUT(playing->positionUs() >= 2'000'000, 10000);
    QTRY_VERIFY(item("trailerProgress")->childItems().at(0)->width() > 0);

    m_app->key(Qt::Key_Select);
    QTRY_COMPARE(playLabel(), QStringLiteral("Play"));
    QVERIFY(!playing->playing());
    m_app->key(Qt::Key_Select);
    QTRY_VERIFY(playing->playing());

    // Closing while playing: the sound stops with the key, not later.
    m_app->key(Qt::Key_Back);
    // Checked without polling: by the time the key call returns, the dialog must be closed and the
    // session gone.
    QVERIFY(!dialogOpen());
    QVERIFY(!player());
    // The player may be deleted already; if not, it must have stopped and given up its core. Its
    // deletion may follow later, as the next line allows.
    QVERIFY(!playing || (!playing->playing() && !playing->core()));
    QTRY_VERIFY_WITH_TIMEOUT(!playing, 10000);
}

void TestTrailerDialog::playBeforeReadyStartsOnceReady()
{
    // The delay keeps the player in set-up long enough for the keys below to arrive first.
    QVERIFY(m_provider.setSlowSeconds(2));
    QVERIFY(m_provider.setFault(QStringLiteral("slow@media")));
    openDialog(kTrailerId);
    QPointer<MediaPlayer> playing = player();
    m_app->key(Qt::Key_Right);
    m_app->key(Qt::Key_Select);
    // Confirms that Play was pressed before set-up ended; otherwise the rest would prove nothing
    // about an early press.
    QVERIFY(!playing->initialised());
    QTRY_VERIFY_WITH_TIMEOUT(playing->playing(), 20000);
    QCOMPARE(playLabel(), QStringLiteral("Pause"));
    // A single press pauses, so the early one left the button in step with the player.
    m_app->key(Qt::Key_Select);
    QTRY_COMPARE(playLabel(), QStringLiteral("Play"));
}

void TestTrailerDialog::closingDuringSetUpEndsTheResolver()
{
    // Thirty seconds outlast the waits below, 10 + 5 + 5 at most, so the resolver cannot end
    // because the provider answered.
    QVERIFY(m_provider.setSlowSeconds(30));
    QVERIFY(m_provider.setFault(QStringLiteral("slow@media")));
    openDialog(kTrailerId);
    QPointer<MediaPlayer> opening = player();
    // Closing only counts once the resolver is running, so its start is awaited first.
    QTRY_COMPARE_WITH_TIMEOUT(ytdlpChildren(), 1, 10000);
    m_app->key(Qt::Key_Select);
    QTRY_VERIFY(!dialogOpen());
    // Well before the provider would answer.
    QTRY_COMPARE_WITH_TIMEOUT(ytdlpChildren(), 0, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!opening, 5000);
}

void TestTrailerDialog::unresolvableIdShowsTheError()
{
    // The blank, the slashes and the ".." would split into several path segments if sent raw; the
    // loop below counts exactly one slash in each request.
    openDialog(QStringLiteral("no such/../trailer"));
    QTRY_VERIFY_WITH_TIMEOUT(item("trailerError")->isVisible(),
                             std::chrono::milliseconds(MediaEngine::kYtdlSocketTimeout).count());
    QCOMPARE(item("trailerError")->property("text").toString(),
             QStringLiteral("Error while playing video"));
    // The id stayed one segment: nothing but the short link's own path was asked.
    for (const QString &request : m_provider.requests())
        QVERIFY2(request.count(u'/') == 1, qPrintable(request));
    // The buttons stay and Exit closes as usual.
    QVERIFY(item("trailerExitButton")->hasActiveFocus());
    m_app->key(Qt::Key_Select);
    QTRY_VERIFY(!dialogOpen());
}

void TestTrailerDialog::fullScreenFillsTheWindowWithNotice()
{
    openDialog(kTrailerId);
    QQuickItem *area = item("trailerPlayerArea");
    const QSizeF window = m_app->window()->size();
    QVERIFY(area->width() < window.width());
    QQuickItem *toggle = item("trailerFullScreenButton");
    // Up leads from Exit to the full screen button, which keeps the focus for the second Select.
    m_app->key(Qt::Key_Up);
    QTRY_VERIFY(toggle->hasActiveFocus());
    m_app->key(Qt::Key_Select);
    QTRY_COMPARE(area->size(), window);
    QTRY_COMPARE(m_app->find(QStringLiteral("toastMessage"))->property("text").toString(),
                 QStringLiteral("Full screen on"));
    // Exit is hidden in full screen, so the focus must sit on something that still shows.
    QCOMPARE(unseenFocus(*m_app), QString());
    QVERIFY(!item("trailerExitButton")->isVisible());
    m_app->key(Qt::Key_Select);
    QTRY_VERIFY(area->width() < window.width());
    QVERIFY(item("trailerExitButton")->isVisible());
    QTRY_COMPARE(m_app->find(QStringLiteral("toastMessage"))->property("text").toString(),
                 QStringLiteral("Full screen off"));
    QCOMPARE(unseenFocus(*m_app), QString());
}

// The class is declared in a .cpp file, so its moc output has to be included after it.
QTEST_MAIN(TestTrailerDialog)
#include "test_trailer_dialog.moc"
