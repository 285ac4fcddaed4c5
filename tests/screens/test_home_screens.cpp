/*
 * Runs the home and settings screens in one real window, by clicks and keys, against a provider
 * served inside the test process. One window, one provider and one set of state holders serve the
 * whole run, so a sign-in or a loaded category list outlives the test that made it. Most tests
 * therefore sign in again, start the category loads and open a fresh home screen before they look
 * at anything. Loads finish asynchronously: checks that wait (QTRY) follow them, while plain
 * comparisons state what must hold at that very moment. The order of the test slots matters at
 * both ends, where the first needs untouched holders and the last asks to quit.
 */
#include "app/state_holders.h"
#include "helpers/constants.h"
#include "helpers/helpers.h"
#include "logic/blocs/auth/auth_bloc.h"
#include "logic/blocs/categories/live_caty/live_caty_bloc.h"
#include "logic/blocs/categories/movie_caty/movie_caty_bloc.h"
#include "logic/blocs/categories/series_caty/series_caty_bloc.h"
#include "logic/cubits/favorites/favorites_cubit.h"
#include "logic/cubits/watch/watching_cubit.h"
#include "logic/models/search_filter.h"
#include "presentation/screens/welcome/account_summary.h"
#include "repository/locale/favorites.h"
#include "repository/locale/locale.h"
#include "repository/locale/storage.h"
#include "repository/locale/watching.h"
#include "repository/models/record_lists.h"
#include "repository/models/user.h"
#include "support/app_window.h"
#include "support/demo_provider.h"
#include "support/focus_walk.h"
#include "support/log_capture.h"
#include "support/raw_records.h"

#include <QDesktopServices>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// References the statically linked QML plugin, so that the linker keeps it and the module's types
// can be found at run time.
Q_IMPORT_QML_PLUGIN(LumaroPlugin)

namespace {

// The same holders the screens work with, so a test can start a load here and watch its result
// arrive on screen.
StateHolders &holders()
{
    return StateHolders::instance();
}

// A missing item gives "<no item>", so a comparison fails with readable output where a null
// pointer would crash the run. An item without a text property gives an empty string.
QString textOf(const QQuickItem *item)
{
    return item ? item->property("text").toString() : QStringLiteral("<no item>");
}

// Every text the items under root hold, shown or not.
void collectTexts(const QQuickItem *root, QStringList &texts)
{
    // Walks the visual tree depth first. The text of root itself is not taken, only those of its
    // descendants.
    for (const QQuickItem *child : root->childItems()) {
        const QVariant text = child->property("text");
        // property() gives an invalid value for an item without a text, which is skipped. An empty
        // text is valid and is added.
        if (text.isValid())
            texts.append(text.toString());
        collectTexts(child, texts);
    }
}

// The expected mask for a password of that many characters: bullets(9) stands for "demo-pass".
QString bullets(int count)
{
    return QString(QChar(0x2022)).repeated(count);
}

// A provider on 127.0.0.1 that answers every request with one JSON text.
class OneAnswerProvider : public QObject
{
public:
    // The answer is kept as bytes and sent unchanged, whatever path or parameters a request has.
    explicit OneAnswerProvider(QByteArray answer) : m_answer(std::move(answer))
    {
        connect(&m_server, &QTcpServer::newConnection, this, &OneAnswerProvider::answer);
        // No port is given, so the system picks a free one. baseUrl() reads it back, which works
        // only after this call.
        m_server.listen(QHostAddress::LocalHost);
    }

    [[nodiscard]] QString baseUrl() const
    {
        return "http://127.0.0.1:" + QString::number(m_server.serverPort());
    }

private:
    void answer()
    {
        // One signal can stand for several waiting connections, so the queue is emptied here; a
        // null pointer ends the loop.
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            // Sockets belong to the server and would pile up until it is destroyed; this frees
            // each one as soon as it closes.
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            // The socket is also the context object, so the lambda cannot run after the socket is
            // gone.
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                // Answered once the request's head is in.
                socket->setProperty("head",
                                    socket->property("head").toByteArray() + socket->readAll());
                // A request may arrive in pieces. They are gathered in a property on the socket,
                // and nothing is sent until the blank line that ends the HTTP head has come in.
                if (!socket->property("head").toByteArray().contains("\r\n\r\n"))
                    return;
                // The length is that of the UTF-8 bytes, not of the characters, so answers with
                // non-ASCII text are announced correctly.
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                              "Connection: close\r\nContent-Length: " +
                              QByteArray::number(m_answer.size()) + "\r\n\r\n" + m_answer);
                // Pending bytes are still written before the connection closes, so the answer is
                // not cut off.
                socket->disconnectFromHost();
            });
        }
    }

    QByteArray m_answer;
    QTcpServer m_server;
};

// Receives what the application hands to the desktop's default handler.
class UrlHandler : public QObject
{
    Q_OBJECT

public:
    // Every call is kept, repeats included, so comparing with a list of one also shows that
    // nothing was opened twice.
    QList<QUrl> opened;

public slots:
    // This has to stay a slot taking a QUrl: QDesktopServices calls it by its name, "open",
    // through the meta-object.
    void open(const QUrl &url) { opened.append(url); }
};

} // namespace

// The home and settings screens in the application's window, against the
// demo provider (6 live, 4 movie and 3 series categories).
class TestHomeScreens : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test knows these three by name: the first runs once before all tests, the other two
    // around each test and each of its data rows. The remaining slots run in the order they are
    // declared here.
    void initTestCase();
    void init();
    void cleanup();

    // First: the category holders have not been asked for anything yet.
    void tilesBeforeAnyLoad();
    void tilesFollowTheirHolders();
    void dateMovesOnEachMinute();
    void liveTileTakesTheFirstFocus();
    void entriesOpenTheirRoutes_data();
    void entriesOpenTheirRoutes();
    void closedBannerStaysClosed();
    void storedListsReadOncePerHomeScreen();
    void termsLineOpensTheTermsPage();
    void settingsShowsTheAccountMasked();
    void settingsFollowsWhatTheAccountHas_data();
    void settingsFollowsWhatTheAccountHas();
    void refreshShowsLoadingThenNewCounts();
    void signOutLeadsToTheSignInPath_data();
    void signOutLeadsToTheSignInPath();
    void eveningByKeys();
    void everyStopSeenByKeys();
    // Last: it asks the application to quit.
    void backOnHomeAsksBeforeQuitting();

private:
    // Signs in with the demo account. Tests call it even when an earlier one has signed in, so
    // none depends on its predecessor.
    [[nodiscard]] bool signIn() { return signInAt(m_provider.baseUrl()); }
    [[nodiscard]] bool signInAt(const QString &serverUrl);
    [[nodiscard]] bool storeAndRestore(const std::string &accountJson);
    // On the TV sign-in screen: each input chosen by arrow down and select,
    // then "Login".
    void signInOnTvByKeys();
    // From the intro screen through the sign-in screen.
    void signInThroughIntro();
    // The helpers marked nodiscard report failure by their result, so a test has to wrap them in
    // QVERIFY to stop at the right place.
    [[nodiscard]] bool openHome();
    [[nodiscard]] bool openSettingsFromHome();
    [[nodiscard]] bool tilesLoaded();
    static void loadCategories();
    // Null where the current screen has no such item, which the tests use to show that something
    // is absent.
    [[nodiscard]] QQuickItem *item(const QString &name) const;
    [[nodiscard]] QString countLine(const QString &section) const;
    // The question "Exit Lumaro?" is shown.
    [[nodiscard]] bool exitAsked() const;

    // Declared before the window and so destroyed after it: the screens never outlive the provider
    // they talk to. The password has nine characters, the number of bullets the settings screen
    // must show for it.
    DemoProvider m_provider{{QStringLiteral("demo"), QStringLiteral("demo-pass"), 2, {}, 2}};
    // Created in initTestCase once the provider runs. The other slots use it unchecked, because Qt
    // Test skips them when initTestCase fails.
    std::unique_ptr<AppWindow> m_app;
    // How many QML warnings there were when the running test began; cleanup() looks only at those
    // after it.
    qsizetype m_warningsBefore = 0;
};

void TestHomeScreens::initTestCase()
{
    QVERIFY(m_provider.isRunning());
    m_app = std::make_unique<AppWindow>();
    QVERIFY(m_app->isOpen());
    // The section tiles lead to these routes. The names given here are what waitForScreen() later
    // looks for, so the two must be changed together.
    m_app->addStandInRoute(QStringLiteral("/categories-live"), QStringLiteral("LiveCategories"));
    m_app->addStandInRoute(QStringLiteral("/categories-movie"), QStringLiteral("MovieCategories"));
    m_app->addStandInRoute(QStringLiteral("/categories-series"),
                           QStringLiteral("SeriesCategories"));
}

void TestHomeScreens::init()
{
    m_warningsBefore = m_app->qmlWarnings().size();
}

void TestHomeScreens::cleanup()
{
    // Only warnings added since init() count, so a warning is charged to the test that caused it.
    // Printing the list shows the texts on failure.
    QCOMPARE(m_app->qmlWarnings().mid(m_warningsBefore), QStringList());
    // A fault such as a slow or failing answer would otherwise reach the next test's sign-in or
    // loads.
    QVERIFY(m_provider.clearFaults());
    // The sign-out test narrows the window to 950, and other tests rely on the wide layout.
    m_app->resize(QSize(1280, 720));
}

// The account as the provider at serverUrl answers the sign-in.
bool TestHomeScreens::signInAt(const QString &serverUrl)
{
    AuthBloc &auth = holders().authBloc();
    // Attached before the request, so that no state change is missed.
    QSignalSpy states(&auth, &StateHolderBase::stateChanged);
    auth.registerUser(m_provider.username(), m_provider.password(), serverUrl);
    // An earlier test may have left the holder at Success, so its kind alone proves nothing. Two
    // changes since the call show that this sign-in has run through. False after the default five
    // seconds.
    return QTest::qWaitFor([&] { return states.size() >= 2 && auth.kind() == AuthBloc::Success; });
}

// Stores the account and restores it as a start does.
bool TestHomeScreens::storeAndRestore(const std::string &accountJson)
{
    // Writes the account to storage without a provider being asked, which allows accounts with
    // missing or empty fields.
    QCoro::Task<bool> saving = LocaleApi().saveUser(UserModel::fromJsonText(accountJson, {}));
    if (!QCoro::waitFor(saving))
        return false;
    AuthBloc &auth = holders().authBloc();
    QSignalSpy states(&auth, &StateHolderBase::stateChanged);
    // Reads back what was just stored. As in signInAt(), two changes are required because Success
    // may be left over.
    auth.getUser();
    return QTest::qWaitFor([&] { return states.size() >= 2 && auth.kind() == AuthBloc::Success; });
}

void TestHomeScreens::signInOnTvByKeys()
{
    // The user name is typed without any key before it: the first input must already have the
    // focus and accept text.
    m_app->type(m_provider.username());
    // The order follows the inputs from top to bottom, since each arrow down moves on by one.
    for (const QString &text : {m_provider.password(), m_provider.baseUrl()}) {
        m_app->key(Qt::Key_Down);
        m_app->key(Qt::Key_Select);
        m_app->type(text);
    }
    m_app->key(Qt::Key_Down);
    m_app->key(Qt::Key_Select);
}

void TestHomeScreens::signInThroughIntro()
{
    // Both screens name their button "addUserButton". item() looks on the current screen only, so
    // the wait that follows decides which of the two the last click hits.
    m_app->click(item("addUserButton"));
    // A failure here leaves only this helper, not the test that called it. The caller notices by
    // its own wait for the home screen.
    QVERIFY(m_app->waitForScreen("RegisterScreen"));
    const std::pair<const char *, QString> inputs[] = {{"accountNameInput", "Living room"},
                                                       {"usernameInput", m_provider.username()},
                                                       {"passwordInput", m_provider.password()},
                                                       {"serverUrlInput", m_provider.baseUrl()}};
    for (const auto &[input, text] : inputs) {
        // The click gives the input the focus; type() then sends the text to whatever has it.
        m_app->click(item(input));
        m_app->type(text);
    }
    m_app->click(item("addUserButton"));
}

void TestHomeScreens::loadCategories()
{
    // The three calls only start the loads and return at once. Callers wait with tilesLoaded() or
    // on a count line, and set faults before calling.
    holders().liveCatyBloc().getCategories();
    holders().movieCatyBloc().getCategories();
    holders().seriesCatyBloc().getCategories();
}

// By keys alone every stop the arrows reach on home and settings is shown and
// marked, and closing the banner by select leaves the focus on a control.
void TestHomeScreens::everyStopSeenByKeys()
{
    // A walk through all four directions, used unchanged on both screens, so it also presses
    // towards edges where there may be nothing to reach.
    const QList<Qt::Key> sweep = {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Down,
                                  Qt::Key_Down,  Qt::Key_Down,  Qt::Key_Left,  Qt::Key_Left,
                                  Qt::Key_Left,  Qt::Key_Left,  Qt::Key_Up,    Qt::Key_Up,
                                  Qt::Key_Up,    Qt::Key_Up,    Qt::Key_Right, Qt::Key_Down};
    QVERIFY(signIn());
    QVERIFY(openHome());
    QVERIFY(tilesLoaded());
    // unseenFocus() describes what is wrong and is empty when the focus is shown and marked, so a
    // failure prints the problem. The first check waits because the focus may still be settling.
    QTRY_COMPARE(unseenFocus(*m_app), QString());
    QCOMPARE(walkKeys(*m_app, sweep), QString());

    // Goes down one press at a time and checks each stop on the way. Ten presses are the limit, so
    // a banner out of reach fails the next comparison and does not hang the test.
    for (int step = 0; step < 10 && m_app->focusedItem()->objectName() != "bannerClose"; ++step)
        QCOMPARE(walkKeys(*m_app, {Qt::Key_Down}), QString());
    QCOMPARE(m_app->focusedItem()->objectName(), QStringLiteral("bannerClose"));
    m_app->key(Qt::Key_Select);
    // Waits for the banner to be gone from the screen's items, not merely hidden. The control that
    // had the focus goes with it, so the focus must find a new place.
    QTRY_VERIFY(!item("welcomeBanner"));
    QTRY_COMPARE(unseenFocus(*m_app), QString());
    // One press in each direction shows that the arrows still work from wherever the focus went.
    QCOMPARE(walkKeys(*m_app, {Qt::Key_Down, Qt::Key_Up, Qt::Key_Left, Qt::Key_Right}), QString());

    QVERIFY(openSettingsFromHome());
    QTRY_COMPARE(unseenFocus(*m_app), QString());
    QCOMPARE(walkKeys(*m_app, sweep), QString());
}

bool TestHomeScreens::openHome()
{
    // Removes all screens before it opens home, so each call gives a new home screen at depth 1,
    // without what an earlier one remembered.
    m_app->clearAndOpen(QStringLiteral("/welcome"));
    return m_app->waitForScreen(QStringLiteral("WelcomeScreen"));
}

bool TestHomeScreens::openSettingsFromHome()
{
    // Works only with home in front, since the button is looked up on the current screen.
    m_app->click(item(QStringLiteral("welcomeSettingsButton")));
    return m_app->waitForScreen(QStringLiteral("SettingsScreen"));
}

bool TestHomeScreens::tilesLoaded()
{
    // The tiles are looked up anew on each try, as they do not exist while a section is loading.
    // False if one is still missing when the wait runs out.
    return QTest::qWaitFor([&] {
        return item("liveSectionTile") && item("movieSectionTile") && item("seriesSectionTile");
    });
}

// The item of that name on the current screen.
QQuickItem *TestHomeScreens::item(const QString &name) const
{
    return AppWindow::findIn(m_app->currentScreen(), name);
}

bool TestHomeScreens::exitAsked() const
{
    const QQuickItem *question = m_app->find(QStringLiteral("exitQuestion"));
    if (!question || !question->isVisible())
        return false;
    // Wholly faded in: the arrows find only what can be seen.
    for (const QQuickItem *item = question; item; item = item->parentItem())
        if (item->opacity() < 1)
            return false;
    return true;
}

QString TestHomeScreens::countLine(const QString &section) const
{
    // Each tile has a "countLine" of its own, so the search starts at the tile: "liveSection"
    // looks inside "liveSectionTile".
    return textOf(AppWindow::findIn(item(section + "Tile"), QStringLiteral("countLine")));
}

void TestHomeScreens::tilesBeforeAnyLoad()
{
    // Guards the order of the slots: any test that loads categories before this one would make the
    // checks below meaningless.
    QCOMPARE(holders().liveCatyBloc().kind(), CatyBloc::Initial);
    QVERIFY(openHome());

    // A section nobody has asked to load shows its error line in place of a tile. The series line
    // has a different wording from the other two.
    QCOMPARE(textOf(item("liveSectionError")), "error live caty");
    QCOMPARE(textOf(item("movieSectionError")), "error movie caty");
    QCOMPARE(textOf(item("seriesSectionError")), "could not load series");
    QVERIFY(!item("liveSectionTile"));
    // Nobody signed in: the title bar shows no date lines.
    QVERIFY(!item("welcomeDate")->isVisible());
    QVERIFY(!item("welcomeExpiration")->isVisible());
}

// The title bar's date is a clock: it moves on at the start of each minute.
void TestHomeScreens::dateMovesOnEachMinute()
{
    QVERIFY(signIn());
    QVERIFY(openHome());
    QQuickItem *date = item("welcomeDate");
    // Found by its C++ type, because the test needs its setClock() and not a property of the
    // screen.
    auto *account = m_app->currentScreen()->findChild<AccountSummary *>();
    QVERIFY(account);
    // A clock a fifth of a second before 3:07 PM.
    const qint64 offset = QDateTime(QDate(2025, 1, 5), QTime(15, 6, 59, 800)).toMSecsSinceEpoch() -
                          QDateTime::currentMSecsSinceEpoch();
    // The replacement clock runs on at normal speed from the chosen time, so the minute turns 200
    // ms from here.
    account->setClock([offset] { return QDateTime::currentMSecsSinceEpoch() + offset; });
    // Compared without waiting: the new clock has to show at once, while it still reads 3:06.
    QCOMPARE(textOf(date), "Jan 05, 2025 - 03:06 PM");
    // The wait lasts five seconds at most, far less than a minute. A timer that merely fired every
    // 60 seconds from the opening of the screen would be too late.
    QTRY_COMPARE(textOf(date), "Jan 05, 2025 - 03:07 PM");
}

void TestHomeScreens::tilesFollowTheirHolders()
{
    QVERIFY(signIn());
    // Holds back the live answer, so that the section's loading state can be seen while the other
    // two finish.
    QVERIFY(m_provider.setFault("slow@get_live_categories"));
    loadCategories();
    // The time is taken on both sides of the opening. Should the minute turn in between, the title
    // bar may rightly show either text.
    const QString before = dateNowWelcome();
    QVERIFY(openHome());
    const QString after = dateNowWelcome();

    QVERIFY(item("liveSectionProgress"));
    QTRY_COMPARE(countLine("movieSection"), "◍ 4 Channels");
    QTRY_COMPARE(countLine("seriesSection"), "◍ 3 Channels");
    // Still loading although the other two have their tiles: each section follows its own holder
    // and waits for no other.
    QVERIFY(item("liveSectionProgress"));
    QTRY_COMPARE(countLine("liveSection"), "◍ 6 Channels");
    // The progress indicator must be gone as soon as the tile is there.
    QVERIFY(!item("liveSectionProgress"));

    const QString date = textOf(item("welcomeDate"));
    QVERIFY2(date == before || date == after, qPrintable(date));
    QCOMPARE(textOf(item("welcomeExpiration")),
             "Expiration: " + expirationDate(holders().authBloc().expDate()));

    // A failed load counts none; the tile stays, the way to its retry.
    QVERIFY(m_provider.setFault("status:500@get_series_categories"));
    holders().seriesCatyBloc().getCategories();
    QTRY_COMPARE(countLine("seriesSection"), "◍ 0 Channels");

    // The count is the section's, whatever a category screen searches for.
    SearchFilter categorySearch;
    categorySearch.setSource(holders().liveCatyBloc().categories());
    // The filter matches nothing, so a count taken from the filtered list would read 0, not 6.
    categorySearch.setSearch("no such category");
    holders().liveCatyBloc().getCategories();
    QTRY_COMPARE(countLine("liveSection"), "◍ 6 Channels");
}

void TestHomeScreens::liveTileTakesTheFirstFocus()
{
    QVERIFY(signIn());
    QVERIFY(m_provider.setFault("slow@get_live_categories"));
    loadCategories();
    QVERIFY(openHome());

    // Right after a sign-in the live section is still loading; its tile takes
    // the focus when it appears.
    QVERIFY(item("liveSectionProgress"));
    // The tile did not exist when the screen opened, so the focus can only have been given to it
    // on its arrival.
    QTRY_VERIFY(item("liveSectionTile"));
    QCOMPARE(m_app->focusedItem(), item("liveSectionTile"));

    // Capturing starts after home is open, so the sign-in and the opening of home are not among
    // the lines.
    LogCapture log;
    m_app->key(Qt::Key_Select);
    QVERIFY(m_app->waitForScreen("LiveCategories"));
    // The whole list is compared, so an additional line fails too. Both interstitial lines have to
    // come before the route.
    QCOMPARE(log.lines(), QStringList({"show interstitial", "Interstitial ad not loaded",
                                       "Route /categories-live"}));
    m_app->key(Qt::Key_Escape);
    QVERIFY(m_app->waitForScreen("WelcomeScreen"));
    // Coming back uses the same home screen, which must remember the tile that was left.
    QCOMPARE(m_app->focusedItem(), item("liveSectionTile"));

    // Where the user moved the focus before the tile appeared, it stays.
    loadCategories();
    QVERIFY(openHome());
    QTRY_VERIFY(item("movieSectionTile"));
    // Shows that the live tile is still missing at the key press; otherwise the test would say
    // nothing about its late arrival.
    QVERIFY(item("liveSectionProgress"));
    m_app->key(Qt::Key_Right);
    QCOMPARE(m_app->focusedItem(), item("movieSectionTile"));
    QTRY_VERIFY(item("liveSectionTile"));
    // The tile arriving late takes the focus only when the user has not moved it.
    QCOMPARE(m_app->focusedItem(), item("movieSectionTile"));
}

void TestHomeScreens::entriesOpenTheirRoutes_data()
{
    // Each row names the item to click, every log line the visit must leave, and the screen it
    // leads to.
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("screen");

    // The three section tiles log this line before their route, and the live one logs "show
    // interstitial" as well. The other entries log nothing but the route.
    const QString interstitial = QStringLiteral("Interstitial ad not loaded");
    QTest::newRow("live TV") << "liveSectionTile"
                             << QStringList{"show interstitial", interstitial,
                                            "Route /categories-live"}
                             << "LiveCategories";
    QTest::newRow("movies") << "movieSectionTile"
                            << QStringList{interstitial, "Route /categories-movie"}
                            << "MovieCategories";
    QTest::newRow("series") << "seriesSectionTile"
                            << QStringList{interstitial, "Route /categories-series"}
                            << "SeriesCategories";
    QTest::newRow("catch up") << "catchUpEntry" << QStringList{"Route /catchup"} << "CatchUpScreen";
    QTest::newRow("favourites") << "favouritesEntry" << QStringList{"Route /favourite"}
                                << "FavouriteScreen";
    QTest::newRow("free channels")
        << "freeChannelsEntry" << QStringList{"Route /channel-list"} << "channelListPage";
    // Two ways to the same screen: the entry among the others and the gear in the title bar.
    QTest::newRow("settings") << "settingsEntry" << QStringList{"Route /settings"}
                              << "SettingsScreen";
    QTest::newRow("gear") << "welcomeSettingsButton" << QStringList{"Route /settings"}
                          << "SettingsScreen";
}

void TestHomeScreens::entriesOpenTheirRoutes()
{
    QFETCH(QString, entry);
    QFETCH(QStringList, lines);
    QFETCH(QString, screen);
    QVERIFY(signIn());
    loadCategories();
    QVERIFY(openHome());
    // The tile rows click items that exist only after a load, and all rows share this preparation.
    QVERIFY(tilesLoaded());

    LogCapture log;
    m_app->click(item(entry));
    QVERIFY(m_app->waitForScreen(screen));
    // Home plus the opened screen: the route was put on top and did not replace home.
    QCOMPARE(m_app->depth(), 2);
    m_app->key(Qt::Key_Escape);
    QVERIFY(m_app->waitForScreen("WelcomeScreen"));
    QCOMPARE(m_app->depth(), 1);
    // Compared after the way back, so the list also shows that returning to home logs nothing.
    QCOMPARE(log.lines(), lines);
}

void TestHomeScreens::closedBannerStaysClosed()
{
    QVERIFY(signIn());
    QVERIFY(openHome());
    QVERIFY(item("welcomeBanner"));

    m_app->click(item("bannerClose"));
    QTRY_VERIFY(!item("welcomeBanner"));
    QVERIFY(openSettingsFromHome());
    m_app->key(Qt::Key_Escape);
    QVERIFY(m_app->waitForScreen("WelcomeScreen"));
    // The same home screen came back from under the settings, and it still knows that its banner
    // was closed.
    QVERIFY(!item("welcomeBanner"));

    // A newly made home screen starts with the banner again, so closing it is not stored anywhere.
    QVERIFY(openHome());
    QVERIFY(item("welcomeBanner"));
}

void TestHomeScreens::storedListsReadOncePerHomeScreen()
{
    QVERIFY(signIn());
    // Builds a JSON array with one channel per id and parses it: {"6", "5"} becomes "Channel 6"
    // followed by "Channel 5". The comma is put in only once there is text before it.
    const auto lives = [](std::initializer_list<std::string> ids) {
        std::string text;
        for (const std::string &id : ids)
            text += (text.empty() ? "" : ",") + liveChannelText("1", "Channel " + id, id);
        return readChannelLiveList("[" + text + "]");
    };
    // Written straight to storage, past the cubit, which can learn of it only by reading. That
    // makes each read visible as a change in the row count.
    QCoro::Task<bool> saving = FavoriteLocale().saveFavoriteLives(lives({"5"}));
    QVERIFY(QCoro::waitFor(saving));
    FavoritesCubit &favorites = holders().favoritesCubit();
    QVERIFY(openHome());
    QTRY_COMPARE(favorites.lives()->rowCount(), 1);

    // Showing again after a screen on top reads nothing.
    saving = FavoriteLocale().saveFavoriteLives(lives({"6", "5"}));
    QVERIFY(QCoro::waitFor(saving));
    // Attached after the second save, when storage holds two channels and the cubit still shows
    // one. Any read from here on would emit.
    QSignalSpy emitted(&favorites, &StateHolderBase::stateChanged);
    QVERIFY(openSettingsFromHome());
    m_app->key(Qt::Key_Escape);
    QVERIFY(m_app->waitForScreen("WelcomeScreen"));
    // Lets events queued by the return to home run before the count, so a late read would not go
    // unnoticed.
    QCoreApplication::processEvents();
    QCOMPARE(emitted.size(), 0);

    QVERIFY(openHome());
    QTRY_COMPARE(favorites.lives()->rowCount(), 2);
}

void TestHomeScreens::termsLineOpensTheTermsPage()
{
    UrlHandler handler;
    // Handlers are registered per scheme. Both are taken, so that no click in this test opens a
    // real browser.
    QDesktopServices::setUrlHandler("http", &handler, "open");
    QDesktopServices::setUrlHandler("https", &handler, "open");
    // Declared after the handler and so run before the handler is destroyed, also when a failed
    // check leaves the test early.
    const auto unset = qScopeGuard([] {
        QDesktopServices::unsetUrlHandler("http");
        QDesktopServices::unsetUrlHandler("https");
    });
    QVERIFY(signIn());
    QVERIFY(openHome());

    m_app->click(item("termsLink"));
    // The constant is passed with its length, so nothing depends on a terminating zero.
    const QUrl terms(QString::fromUtf8(constants::kTermsOfServiceUrl.data(),
                                       qsizetype(constants::kTermsOfServiceUrl.size())));
    // No wait is needed: the handler is called while the click is being processed.
    QCOMPARE(handler.opened, QList<QUrl>{terms});

    // The maker's address on the settings screen is only shown.
    QVERIFY(openSettingsFromHome());
    QCOMPARE(
        textOf(item("makerAddress")),
        QString::fromUtf8(constants::kMakerUrl.data(), qsizetype(constants::kMakerUrl.size())));
    m_app->click(item("makerAddress"));
    // Still the one entry from home, so clicking the address opened nothing.
    QCOMPARE(handler.opened, QList<QUrl>{terms});
}

void TestHomeScreens::settingsShowsTheAccountMasked()
{
    QVERIFY(signIn());
    loadCategories();
    QVERIFY(openHome());
    QVERIFY(tilesLoaded());

    // By keys: from the live TV tile up to the gear, and select.
    QCOMPARE(m_app->focusedItem(), item("liveSectionTile"));
    m_app->key(Qt::Key_Up);
    QCOMPARE(m_app->focusedItem(), item("welcomeSettingsButton"));
    m_app->key(Qt::Key_Select);
    QVERIFY(m_app->waitForScreen("SettingsScreen"));
    // The refresh button is the first focus on settings; the refresh test relies on it and presses
    // select without moving.
    QCOMPARE(m_app->focusedItem(), item("refreshButton"));

    QCOMPARE(textOf(item("settingsName")), "name: demo");
    // "demo-pass" has nine characters, each shown as one bullet.
    QCOMPARE(textOf(item("settingsPassword")), "password: " + bullets(9));
    QVERIFY(item("settingsUrl")->isVisible());
    QCOMPARE(textOf(item("settingsUrl")), "Url: " + m_provider.baseUrl());
    QVERIFY(item("settingsExpiration")->isVisible());
    QCOMPARE(textOf(item("settingsExpiration")),
             "Expiration: " + expirationDate(holders().authBloc().expDate()));

    QStringList texts;
    // Starts at the root of the window, not at the screen, and takes hidden items too: the
    // password must not sit in a text that is merely not shown.
    collectTexts(m_app->window()->contentItem(), texts);
    // Joined with line breaks, so that the end of one text and the start of the next cannot form a
    // false match.
    QVERIFY(!texts.join('\n').contains(m_provider.password()));
}

void TestHomeScreens::settingsFollowsWhatTheAccountHas_data()
{
    // The provider's sign-in answer, or (restored) the stored account.
    QTest::addColumn<QString>("account");
    QTest::addColumn<bool>("restored");
    // Empty where the line must not show.
    QTest::addColumn<QString>("expiration");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("url");
    // The home screen's title bar always has its expiry line.
    QTest::addColumn<QString>("homeExpiration");

    // Without the expiry field and the server part, settings hides both lines, while home still
    // shows its own with "error date".
    QTest::newRow("no expiry, no server part")
        << R"({"user_info":{"username":"carol","password":"pw","auth":1}})" << false << ""
        << "name: carol"
        << "password: " + bullets(2) << ""
        << "Expiration: error date";
    // The fields exist here but are empty. That is enough for their lines to show: what decides is
    // whether a field is there, not what it holds.
    QTest::newRow("empty expiry and address")
        << R"({"user_info":{"username":"carol","password":"pw","exp_date":""},)"
           R"("server_info":{"server_url":""}})"
        << true << "Expiration: error date"
        << "name: carol"
        << "password: " + bullets(2) << "Url: "
        << "Expiration: error date";
    // Missing names read as the word "null", and the mask treats that word like a password, hence
    // four bullets. 1735689600 is midnight UTC on 1 January 2025.
    QTest::newRow("fields left out")
        << R"({"user_info":{"exp_date":"1735689600"},"server_info":{}})" << true
        << "Expiration: 01 Jan, 2025"
        << "name: null"
        << "password: " + bullets(4) << "Url: null"
        << "Expiration: 01 Jan, 2025";
    // "pässwörd" has eight characters and the emoji is the ninth. It takes two units in UTF-16, so
    // counting with QString::size() would give ten bullets.
    QTest::newRow("one bullet per character")
        << R"({"user_info":{"username":"dörte","password":"pässwörd😀"},)"
           R"("server_info":{"server_url":"http://127.0.0.1:1"}})"
        << true << ""
        << "name: dörte"
        << "password: " + bullets(9) << "Url: http://127.0.0.1:1"
        << "Expiration: error date";
}

void TestHomeScreens::settingsFollowsWhatTheAccountHas()
{
    QFETCH(QString, account);
    QFETCH(bool, restored);
    QFETCH(QString, expiration);
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, url);
    QFETCH(QString, homeExpiration);
    if (restored) {
        QVERIFY(storeAndRestore(account.toStdString()));
    } else {
        // This provider lives only until the end of the block. That is long enough, since
        // signInAt() waits until the answer has been handled.
        OneAnswerProvider provider(account.toUtf8());
        QVERIFY(signInAt(provider.baseUrl()));
    }
    QVERIFY(openHome());
    QCOMPARE(textOf(item("welcomeExpiration")), homeExpiration);
    QVERIFY(openSettingsFromHome());

    // An empty expectation means the line must be hidden, and its text is then not compared at
    // all.
    QCOMPARE(item("settingsExpiration")->isVisible(), !expiration.isEmpty());
    if (!expiration.isEmpty())
        QCOMPARE(textOf(item("settingsExpiration")), expiration);
    QCOMPARE(textOf(item("settingsName")), name);
    QCOMPARE(textOf(item("settingsPassword")), password);
    QCOMPARE(item("settingsUrl")->isVisible(), !url.isEmpty());
    if (!url.isEmpty())
        QCOMPARE(textOf(item("settingsUrl")), url);
}

void TestHomeScreens::refreshShowsLoadingThenNewCounts()
{
    QVERIFY(signIn());
    loadCategories();
    QVERIFY(openHome());
    QVERIFY(tilesLoaded());
    QTRY_COMPARE(countLine("movieSection"), "◍ 4 Channels");
    QVERIFY(openSettingsFromHome());
    // Set while settings is in front, so they meet only the loads that the refresh starts: live
    // stays pending and the movie list comes back empty.
    QVERIFY(m_provider.setFaults({"slow@get_live_categories", "empty-array@get_vod_categories"}));
    // Forgets the requests of the first load, so that those found at the end can only come from
    // the refresh.
    QVERIFY(m_provider.clearRequests());

    m_app->key(Qt::Key_Select);
    QVERIFY(m_app->waitForScreen("WelcomeScreen"));
    QCOMPARE(m_app->depth(), 1);
    // A section that had a tile goes back to loading; the old count of 6 must not stand there
    // meanwhile.
    QVERIFY(item("liveSectionProgress"));
    QTRY_COMPARE(countLine("movieSection"), "◍ 0 Channels");
    QTRY_COMPARE(countLine("liveSection"), "◍ 6 Channels");
    QCOMPARE(countLine("seriesSection"), "◍ 3 Channels");
    // The series count is 3 before and after, so the screen alone cannot show that it was loaded
    // again. The recorded requests can.
    const QString requests = m_provider.requests().join('\n');
    for (const char *action :
         {"get_live_categories", "get_vod_categories", "get_series_categories"})
        QVERIFY2(requests.contains(action), action);
}

void TestHomeScreens::signOutLeadsToTheSignInPath_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("screen");

    // 950 is the last width that takes the intro path, as the TV screen needs more than that: 1280
    // leads to "RegisterUserTv", 950 to "IntroScreen". With two buttons this makes four rows.
    for (const int width : {1280, 950}) {
        const QString signInScreen = width > 950 ? "RegisterUserTv" : "IntroScreen";
        QTest::addRow("LogOut, %d", width) << "logOutButton" << width << signInScreen;
        QTest::addRow("Add New User, %d", width) << "addNewUserButton" << width << signInScreen;
    }
}

// Both sign out, start over at the splash screen and lead to the sign-in
// path of the window's width; the account's favourites and history stay.
void TestHomeScreens::signOutLeadsToTheSignInPath()
{
    QFETCH(QString, button);
    QFETCH(int, width);
    QFETCH(QString, screen);
    // Done before the sign-out, because the width decides which screen follows the splash screen.
    m_app->resize(QSize(width, 720));
    QVERIFY(signIn());
    // One favourite and one watched movie are written to storage now, so that each list must show
    // exactly one row after the next sign-in.
    QCoro::Task<bool> saving = FavoriteLocale().saveFavoriteLives(
        readChannelLiveList("[" + liveChannelText("1", "One", "5") + "]"));
    QVERIFY(QCoro::waitFor(saving));
    saving = WatchingLocale().saveWatchingMovie(
        {WatchingModel("1001", "", "Movie", 30, 120, m_provider.baseUrl().toStdString())});
    QVERIFY(QCoro::waitFor(saving));
    QVERIFY(openHome());
    QVERIFY(openSettingsFromHome());

    m_app->click(item(button));
    // The splash screen is waited for separately, so a button that jumped straight to the sign-in
    // screen would fail here.
    QVERIFY(m_app->waitForScreen("SplashScreen"));
    QCOMPARE(m_app->depth(), 1);
    QVERIFY(m_app->waitForScreen(screen));
    QCOMPARE(m_app->depth(), 1);
    QCoro::Task<std::optional<UserModel>> reading = LocaleApi().getUser();
    // The stored account is gone too, so a later start would not sign the user in again.
    QVERIFY(!QCoro::waitFor(reading));

    // The same user signing in again finds them.
    if (width > 950)
        signInOnTvByKeys();
    else
        signInThroughIntro();
    QVERIFY(m_app->waitForScreen("WelcomeScreen"));
    QTRY_COMPARE(holders().favoritesCubit().lives()->rowCount(), 1);
    QTRY_COMPARE(holders().watchingCubit().movies()->rowCount(), 1);
    // Home is the first screen, whichever way the sign-in went: back asks
    // about quitting and never leads to a sign-in screen.
    QCOMPARE(m_app->depth(), 1);
    m_app->key(Qt::Key_Escape);
    // Waits for the question to finish fading in. The second press of back then closes it, just as
    // "No" would.
    QTRY_VERIFY(exitAsked());
    m_app->key(Qt::Key_Escape);
    QTRY_VERIFY(!exitAsked());
    QCOMPARE(m_app->currentScreenName(), QStringLiteral("WelcomeScreen"));
}

// Back on home asks "Exit Lumaro?": "No", focused first, stays; "Yes" quits.
void TestHomeScreens::backOnHomeAsksBeforeQuitting()
{
    QVERIFY(signIn());
    QVERIFY(openHome());
    QVERIFY(tilesLoaded());
    QCOMPARE(m_app->depth(), 1);
    // Counts the engine's quit signal, which shows the request to quit without the test process
    // having to end.
    QSignalSpy quitting(&m_app->engine(), &QQmlEngine::quit);

    m_app->key(Qt::Key_Escape);
    QTRY_VERIFY(exitAsked());
    QCOMPARE(textOf(m_app->find("exitQuestion")), "Exit Lumaro?");
    // The focus moves into the question only once it has opened, hence the wait.
    QTRY_COMPARE(m_app->focusedItem(), m_app->find("exitNo"));
    QCOMPARE(unseenFocus(*m_app), QString());
    m_app->key(Qt::Key_Right);
    QCOMPARE(m_app->focusedItem(), m_app->find("exitYes"));
    // Back from "Yes" to "No" before select, so that both buttons are reached by the arrows and
    // the harmless one is chosen.
    m_app->key(Qt::Key_Left);
    m_app->key(Qt::Key_Select);
    QTRY_VERIFY(!exitAsked());
    // Closing the question returns the focus to the tile that had it before.
    QTRY_COMPARE(m_app->focusedItem(), item("liveSectionTile"));
    QCOMPARE(quitting.size(), 0);

    m_app->key(Qt::Key_Escape);
    QTRY_VERIFY(exitAsked());
    // Asked a second time, the question starts at "No" again.
    QTRY_COMPARE(m_app->focusedItem(), m_app->find("exitNo"));
    m_app->key(Qt::Key_Right);
    QCOMPARE(m_app->focusedItem(), m_app->find("exitYes"));
    m_app->key(Qt::Key_Select);
    // The signal comes exactly once, and home stays in front because nothing in this test ends the
    // process.
    QTRY_COMPARE(quitting.size(), 1);
    QCOMPARE(m_app->currentScreenName(), QStringLiteral("WelcomeScreen"));
    // Closes the question still standing after "Yes", so that cleanup() finds an ordinary home
    // screen.
    m_app->key(Qt::Key_Escape);
    QTRY_VERIFY(!exitAsked());
}

// A new user's evening by keys alone, at 1280 x 720.
void TestHomeScreens::eveningByKeys()
{
    // Watched from before the call, then waited for: the start route opened next must find nobody
    // signed in, or it would not lead to the sign-in screen.
    QSignalSpy signedOut(&holders().authBloc(), &StateHolderBase::stateChanged);
    holders().authBloc().logOut();
    QVERIFY(signedOut.wait());
    m_app->clearAndOpen(QStringLiteral("/"));
    QVERIFY(m_app->waitForScreen("RegisterUserTv"));

    signInOnTvByKeys();
    QVERIFY(m_app->waitForScreen("WelcomeScreen"));
    QCOMPARE(m_app->depth(), 1);
    QVERIFY(tilesLoaded());
    // No wait is needed, as a tile appears only when its section has finished loading.
    QCOMPARE(countLine("liveSection"), "◍ 6 Channels");
    QCOMPARE(countLine("movieSection"), "◍ 4 Channels");
    QCOMPARE(countLine("seriesSection"), "◍ 3 Channels");
    // Keeps the part before " - ", which is "Jan 05, 2025" for "Jan 05, 2025 - 03:06 PM".
    // Comparing the day alone keeps the test independent of the minute.
    const QString today = dateNowWelcome().section(" - ", 0, 0);
    QVERIFY2(textOf(item("welcomeDate")).startsWith(today + " - "),
             qPrintable(textOf(item("welcomeDate"))));

    QCOMPARE(m_app->focusedItem(), item("liveSectionTile"));
    m_app->key(Qt::Key_Select);
    QVERIFY(m_app->waitForScreen("LiveCategories"));
    m_app->key(Qt::Key_Escape);
    QVERIFY(m_app->waitForScreen("WelcomeScreen"));

    // Up from the live tile leads to the gear, so select opens the settings.
    m_app->key(Qt::Key_Up);
    m_app->key(Qt::Key_Select);
    QVERIFY(m_app->waitForScreen("SettingsScreen"));
    QCOMPARE(textOf(item("settingsName")), "name: demo");
    QCOMPARE(textOf(item("settingsPassword")), "password: " + bullets(9));

    // Settings opens on the refresh button, and "logOutButton" is the second stop below it.
    m_app->key(Qt::Key_Down);
    m_app->key(Qt::Key_Down);
    QCOMPARE(m_app->focusedItem(), item("logOutButton"));
    m_app->key(Qt::Key_Select);
    QVERIFY(m_app->waitForScreen("SplashScreen"));
    QVERIFY(m_app->waitForScreen("RegisterUserTv"));
    QCOMPARE(m_app->depth(), 1);
}

// Provides main() and creates the application before the test object. The include after it brings
// in the generated meta-object code for the Q_OBJECT classes defined in this source file.
QTEST_MAIN(TestHomeScreens)
#include "test_home_screens.moc"
