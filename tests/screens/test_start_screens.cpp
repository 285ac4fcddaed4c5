#include "app/state_holders.h"
#include "helpers/toast.h"
#include "logic/blocs/auth/auth_bloc.h"
#include "logic/blocs/categories/live_caty/live_caty_bloc.h"
#include "logic/blocs/categories/movie_caty/movie_caty_bloc.h"
#include "logic/blocs/categories/series_caty/series_caty_bloc.h"
#include "repository/api/auth.h"
#include "repository/locale/key_value_store.h"
#include "repository/locale/locale.h"
#include "repository/locale/storage.h"
#include "support/app_window.h"
#include "support/demo_provider.h"
#include "support/focus_walk.h"
#include "support/log_capture.h"

#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(LumaroPlugin)

namespace {

AuthBloc &authBloc()
{
    return StateHolders::instance().authBloc();
}

int signInRequests(const QStringList &requests)
{
    int count = 0;
    for (const QString &request : requests)
        if (request.startsWith(QLatin1String("/player_api.php")) &&
            !request.contains(QLatin1String("action=")))
            ++count;
    return count;
}

} // namespace

// The start and sign-in screens as a new user meets them: in the
// application's window, by keys where the screen is about keys, against the
// demo provider. The home screen is a stand-in here.
class TestStartScreens : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void splashRouting_data();
    void splashRouting();
    void splashFollowsTheWidthWhenItRoutes_data();
    void splashFollowsTheWidthWhenItRoutes();
    void tvSignInArrowsMoveSelectionNotFocus();
    void tvSignInSelectFocusesSelectedInput();
    void tvSignInByKeyboard();
    void inputsTakeASensibleLength_data();
    void inputsTakeASensibleLength();
    void tvSignInLoginNeedsEveryInput();
    void tvSignInByKeysReachesHome();
    void tvSignInFailureKeepsForm();
    void tvSignInFailureSaysWhy_data();
    void tvSignInFailureSaysWhy();
    void tvSignInTakesNoInputWhileSigningIn();
    void tvSignInBackCancels();
    void tvSignInGivesUpOnSilentProvider();
    void tvSignInReachesControlsBelowForm();
    void signInScreenAfterSignOutShowsNoNotice();
    void introAnimatesWhileShown();
    void introFitsTheWindow_data();
    void introFitsTheWindow();
    void signInWithM3uLink();
    void m3uLinkRefused();
    void signInNeedsAccountName();
    void signInScreenByKeys();
    void failureNoticeLeavesAddUserInSight();
    void everyStopSeenByKeys();

private:
    QQuickItem *tvKeys() const;
    void openTvSignIn();
    void signOut();
    void pressKeys(Qt::Key key, int times);
    // Types the three inputs, each chosen by arrow down and select, and ends
    // with "Login" selected.
    void fillTvFormByKeys(const QString &username, const QString &password,
                          const QString &serverUrl);

    DemoProvider m_provider;
    std::unique_ptr<AppWindow> m_app;
};

void TestStartScreens::initTestCase()
{
    QVERIFY(m_provider.isRunning());
    m_app = std::make_unique<AppWindow>();
    QVERIFY(m_app->isOpen());
    m_app->addStandInRoute(QStringLiteral("/welcome"), QStringLiteral("welcomeStandIn"));
    m_app->addStandInRoute(QStringLiteral("/channel-list"), QStringLiteral("channelListStandIn"));
    m_app->addStandInRoute(QStringLiteral("/blank"), QStringLiteral("blankStandIn"));
}

void TestStartScreens::init()
{
    QVERIFY(m_provider.clearFaults());
    QVERIFY(m_provider.clearRequests());
    Toast::instance()->hide();
}

void TestStartScreens::cleanup()
{
    QCOMPARE(m_app->qmlWarnings(), QStringList());
    signOut();
    m_app->resize(QSize(1280, 720));
}

QQuickItem *TestStartScreens::tvKeys() const
{
    return m_app->find(QStringLiteral("tvSignInKeys"));
}

// Signs out as the settings screen does: from a screen that is not a
// sign-in screen.
void TestStartScreens::signOut()
{
    Toast::instance()->hide();
    m_app->clearAndOpen(QStringLiteral("/blank"));
    QVERIFY(m_app->waitForScreen(QStringLiteral("blankStandIn")));
    QSignalSpy emitted(&authBloc(), &AuthBloc::stateChanged);
    authBloc().add(AuthLogOut{});
    QTRY_COMPARE(emitted.count(), 1);
    QCOMPARE(authBloc().message(), QStringLiteral("LogOut"));
    QVERIFY(!Toast::instance()->shown());
}

void TestStartScreens::openTvSignIn()
{
    signOut();
    m_app->clearAndOpen(QStringLiteral("/register-tv"));
    QVERIFY(m_app->waitForScreen(QStringLiteral("RegisterUserTv")));
    QVERIFY(tvKeys());
}

void TestStartScreens::pressKeys(Qt::Key key, int times)
{
    for (int i = 0; i < times; ++i)
        m_app->key(key);
}

void TestStartScreens::fillTvFormByKeys(const QString &username, const QString &password,
                                        const QString &serverUrl)
{
    m_app->type(username);
    for (const QString &text : {password, serverUrl}) {
        m_app->key(Qt::Key_Down);
        m_app->key(Qt::Key_Select);
        m_app->type(text);
    }
    m_app->key(Qt::Key_Down);
}

void TestStartScreens::splashRouting_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("screen");

    for (const int width : {950, 1280}) {
        const QString tvOrIntro = width > 950 ? "RegisterUserTv" : "IntroScreen";
        QTest::addRow("none, %d", width) << "none" << width << tvOrIntro;
        QTest::addRow("stored, %d", width) << "stored" << width << "welcomeStandIn";
        QTest::addRow("unreadable, %d", width) << "unreadable" << width << tvOrIntro;
    }
}

// Where the splash screen leads, 3 seconds after the account check, in place
// of itself; a stored account starts the three category loads at once.
void TestStartScreens::splashRouting()
{
    QFETCH(QString, account);
    QFETCH(int, width);
    QFETCH(QString, screen);
    if (account == QLatin1String("stored")) {
        QCoro::Task<SignInResult> signingIn = m_app->app().authApi().registerUser(
            m_provider.username(), m_provider.password(), m_provider.baseUrl());
        QVERIFY(QCoro::waitFor(signingIn));
    } else if (account == QLatin1String("unreadable")) {
        QCoro::waitFor(locale().write("user", StoredValue::parse(R"({"server_info": "x"})")));
    }
    m_app->resize(QSize(width, 700));
    QVERIFY(m_provider.clearRequests());
    LogCapture log;

    QElapsedTimer clock;
    clock.start();
    m_app->clearAndOpen(QStringLiteral("/"));
    QVERIFY(m_app->waitForScreen(QStringLiteral("SplashScreen")));
    QVERIFY(log.lines().contains("width: " + QString::number(width)));
    if (account == QLatin1String("stored")) {
        QTRY_COMPARE(authBloc().kind(), AuthBloc::Success);
        // The three loads are under way while the splash screen still shows.
        QTRY_COMPARE(m_provider.requests().filter(QLatin1String("_categories")).size(), 3);
        QCOMPARE(m_app->currentScreenName(), QStringLiteral("SplashScreen"));
    }
    QVERIFY(m_app->waitForScreen(screen));
    QVERIFY2(clock.elapsed() >= 3000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(m_app->depth(), 1);
    QVERIFY(!Toast::instance()->shown());
    if (account == QLatin1String("stored")) {
        const QStringList requests = m_provider.requests();
        for (const char *action :
             {"get_live_categories", "get_vod_categories", "get_series_categories"})
            QVERIFY2(requests.filter(QLatin1String(action)).size() == 1, action);
    } else {
        QCOMPARE(m_provider.requests(), QStringList());
    }
}

void TestStartScreens::splashFollowsTheWidthWhenItRoutes_data()
{
    QTest::addColumn<int>("startWidth");
    QTest::addColumn<int>("laterWidth");
    QTest::addColumn<QString>("screen");
    QTest::newRow("narrowed") << 1280 << 900 << QStringLiteral("IntroScreen");
    QTest::newRow("widened") << 900 << 1280 << QStringLiteral("RegisterUserTv");
}

// A window manager may size the window after the account was read: the
// sign-in path follows the width at the moment the splash screen gives way.
void TestStartScreens::splashFollowsTheWidthWhenItRoutes()
{
    QFETCH(int, startWidth);
    QFETCH(int, laterWidth);
    QFETCH(QString, screen);
    m_app->resize(QSize(startWidth, 700));
    m_app->clearAndOpen(QStringLiteral("/"));
    QVERIFY(m_app->waitForScreen(QStringLiteral("SplashScreen")));
    QTRY_COMPARE(authBloc().message(), QStringLiteral("could not login!!"));
    m_app->resize(QSize(laterWidth, 700));
    QCOMPARE(m_app->currentScreenName(), QStringLiteral("SplashScreen"));
    QVERIFY(m_app->waitForScreen(screen));
}

// Arrows move the selection through the inputs and "Login", bounded at both
// ends, and never move the keyboard focus; releases change nothing.
void TestStartScreens::tvSignInArrowsMoveSelectionNotFocus()
{
    openTvSignIn();
    QQuickItem *username = m_app->find(QStringLiteral("usernameInput"));
    QTRY_VERIFY(m_app->focusedItem() && m_app->focusedItem()->parentItem() == username);
    QQuickItem *focused = m_app->focusedItem();
    LogCapture log;

    m_app->key(Qt::Key_Up);
    QCOMPARE(tvKeys()->property("index").toInt(), 0);
    QCOMPARE(log.lines(), QStringList({"EVENT", "up", "EVENT"}));

    pressKeys(Qt::Key_Down, 3);
    QCOMPARE(tvKeys()->property("index").toInt(), 3);
    QVERIFY(m_app->find(QStringLiteral("loginButton"))->property("selected").toBool());
    QVERIFY(!username->property("selected").toBool());
    QCOMPARE(m_app->focusedItem(), focused);
    m_app->key(Qt::Key_Up);
    QCOMPARE(tvKeys()->property("index").toInt(), 2);
    QVERIFY(m_app->find(QStringLiteral("serverUrlInput"))->property("selected").toBool());
    QCOMPARE(m_app->focusedItem(), focused);

    // A held key repeats: each repeat moves once more.
    QTest::simulateEvent(m_app->window(), true, Qt::Key_Up, Qt::NoModifier, QString(), false);
    QTest::simulateEvent(m_app->window(), true, Qt::Key_Up, Qt::NoModifier, QString(), true);
    QCOMPARE(tvKeys()->property("index").toInt(), 0);
    QTest::simulateEvent(m_app->window(), false, Qt::Key_Up, Qt::NoModifier, QString(), false);
    QCOMPARE(tvKeys()->property("index").toInt(), 0);
}

// With a keyboard: Tab and Shift+Tab move the selection as the arrows do,
// typing on the selected input goes there even before it has the focus,
// Enter acts as select; a line under the form says so.
void TestStartScreens::tvSignInByKeyboard()
{
    openTvSignIn();
    QVERIFY(m_app->find(QStringLiteral("tvKeysHint"))->isVisible());
    QQuickItem *username = m_app->find(QStringLiteral("usernameInput"));
    QQuickItem *password = m_app->find(QStringLiteral("passwordInput"));
    QQuickItem *serverUrl = m_app->find(QStringLiteral("serverUrlInput"));
    m_app->type(m_provider.username());
    m_app->key(Qt::Key_Tab);
    QCOMPARE(tvKeys()->property("index").toInt(), 1);
    QCOMPARE(m_app->focusedItem()->parentItem(), username);
    m_app->type(m_provider.password());
    QCOMPARE(m_app->focusedItem()->parentItem(), password);
    m_app->key(Qt::Key_Tab);
    m_app->key(Qt::Key_Return);
    QCOMPARE(m_app->focusedItem()->parentItem(), serverUrl);
    m_app->type(m_provider.baseUrl());
    m_app->key(Qt::Key_Backtab);
    QCOMPARE(tvKeys()->property("index").toInt(), 1);
    m_app->key(Qt::Key_Tab);
    m_app->key(Qt::Key_Tab);
    QCOMPARE(tvKeys()->property("index").toInt(), 3);
    QCOMPARE(username->property("text").toString(), m_provider.username());
    QCOMPARE(password->property("text").toString(), m_provider.password());
    QCOMPARE(serverUrl->property("text").toString(), m_provider.baseUrl());

    m_app->key(Qt::Key_Enter);
    QVERIFY(m_app->waitForScreen(QStringLiteral("welcomeStandIn")));
    QCOMPARE(signInRequests(m_provider.requests()), 1);
}

void TestStartScreens::inputsTakeASensibleLength_data()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("input");
    QTest::newRow("TV sign-in") << "/register-tv"
                                << "RegisterUserTv"
                                << "usernameInput";
    QTest::newRow("sign-in") << "/register"
                             << "RegisterScreen"
                             << "accountNameInput";
}

// A long paste or a held key stops at 256 characters, far beyond any
// account's texts, instead of stalling the window at every key.
void TestStartScreens::inputsTakeASensibleLength()
{
    QFETCH(QString, route);
    QFETCH(QString, screen);
    QFETCH(QString, input);
    m_app->clearAndOpen(route);
    QVERIFY(m_app->waitForScreen(screen));
    QQuickItem *field = m_app->find(input);
    QTRY_VERIFY(m_app->focusedItem() &&
                (m_app->focusedItem() == field || m_app->focusedItem()->parentItem() == field));
    m_app->type(QString(300, u'a'));
    QCOMPARE(field->property("text").toString(), QString(256, u'a'));
}

// Select gives the keyboard focus to the selected input; typing goes there
// and only there.
void TestStartScreens::tvSignInSelectFocusesSelectedInput()
{
    openTvSignIn();
    LogCapture log;
    m_app->key(Qt::Key_Down);
    m_app->key(Qt::Key_Select);
    QCOMPARE(log.lines(), QStringList({"EVENT", "downd", "EVENT", "EVENT", "enter", "EVENT"}));
    QQuickItem *password = m_app->find(QStringLiteral("passwordInput"));
    QVERIFY(m_app->focusedItem() && m_app->focusedItem()->parentItem() == password);
    m_app->type(QStringLiteral("abc"));
    QCOMPARE(password->property("text").toString(), QStringLiteral("abc"));
    QCOMPARE(m_app->find(QStringLiteral("usernameInput"))->property("text").toString(), QString());

    // Moving on takes typing away from it: the newly selected input takes
    // the focus with the first key typed.
    m_app->key(Qt::Key_Down);
    QVERIFY(m_app->focusedItem()->parentItem() == password);
    m_app->type(QStringLiteral("x"));
    QCOMPARE(password->property("text").toString(), QStringLiteral("abc"));
    QQuickItem *serverUrl = m_app->find(QStringLiteral("serverUrlInput"));
    QVERIFY(m_app->focusedItem()->parentItem() == serverUrl);
    QCOMPARE(serverUrl->property("text").toString(), QStringLiteral("x"));
}

// "Login" with an input left empty writes its line and sends nothing.
void TestStartScreens::tvSignInLoginNeedsEveryInput()
{
    openTvSignIn();
    m_app->type(QStringLiteral("demo"));
    pressKeys(Qt::Key_Down, 3);
    LogCapture log;
    m_app->key(Qt::Key_Select);
    QCOMPARE(log.lines(), QStringList({"EVENT", "enter", "Login", "EVENT"}));
    QCOMPARE(authBloc().kind(), AuthBloc::Failed);
    QCOMPARE(signInRequests(m_provider.requests()), 0);
}

// A sign-in by keys alone with a user name and password that need encoding;
// the home screen takes the sign-in screen's place.
void TestStartScreens::tvSignInByKeysReachesHome()
{
    DemoProvider::Options account;
    account.username = QStringLiteral("anna.k@tv");
    account.password = QStringLiteral("p&ss w+rd=%2F#?é");
    DemoProvider oddAccount(account);
    QVERIFY(oddAccount.isRunning());
    openTvSignIn();
    fillTvFormByKeys(oddAccount.username(), oddAccount.password(), oddAccount.baseUrl());
    m_app->key(Qt::Key_Select);

    QVERIFY(m_app->waitForScreen(QStringLiteral("welcomeStandIn")));
    QCOMPARE(m_app->depth(), 1);
    QCOMPARE(authBloc().username(), oddAccount.username());
    QCOMPARE(authBloc().password(), oddAccount.password());
    QCOMPARE(signInRequests(oddAccount.requests()), 1);
    QTRY_COMPARE(oddAccount.requests().filter(QLatin1String("_categories")).size(), 3);
}

// A wrong password: the notice and the line, then the same form again.
void TestStartScreens::tvSignInFailureKeepsForm()
{
    openTvSignIn();
    fillTvFormByKeys(m_provider.username(), QStringLiteral("wrong"), m_provider.baseUrl());
    QQuickItem *focused = m_app->focusedItem();
    LogCapture log;
    m_app->key(Qt::Key_Select);

    QTRY_VERIFY(Toast::instance()->shown());
    QVERIFY(log.lines().contains(QStringLiteral("could not login!!")));
    QCOMPARE(m_app->currentScreenName(), QStringLiteral("RegisterUserTv"));
    QCOMPARE(tvKeys()->property("index").toInt(), 3);
    QCOMPARE(m_app->focusedItem(), focused);
    QCOMPARE(m_app->find(QStringLiteral("passwordInput"))->property("text").toString(),
             QStringLiteral("wrong"));
    QCOMPARE(m_app->find(QStringLiteral("tvForm"))->property("opacity").toReal(), 1.0);
}

void TestStartScreens::tvSignInFailureSaysWhy_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("closedPort");
    QTest::addColumn<QString>("notice");
    const QString credentials = QStringLiteral("Please check your IPTV credentials and try again.");
    const QString unreachable = QStringLiteral("Cannot reach the server");
    QTest::newRow("rejected account") << "rejected@login" << false << credentials;
    QTest::newRow("error page") << "status:500@login" << false << credentials;
    QTest::newRow("connection dropped") << "drop@login" << false << unreachable;
    QTest::newRow("nothing listening") << "" << true << unreachable;
}

// A provider that cannot be reached is told apart from a refused account.
void TestStartScreens::tvSignInFailureSaysWhy()
{
    QFETCH(QString, fault);
    QFETCH(bool, closedPort);
    QFETCH(QString, notice);
    QString server = m_provider.baseUrl();
    if (closedPort) {
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        server = QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort());
    } else {
        QVERIFY(m_provider.setFault(fault));
    }
    openTvSignIn();
    fillTvFormByKeys(m_provider.username(), m_provider.password(), server);
    m_app->key(Qt::Key_Select);

    QTRY_VERIFY(Toast::instance()->shown());
    QCOMPARE(Toast::instance()->title(), QStringLiteral("Login failed."));
    QCOMPARE(Toast::instance()->message(), notice);
    QCOMPARE(m_app->currentScreenName(), QStringLiteral("RegisterUserTv"));
}

// While the sign-in is under way the form is hidden and nothing takes input:
// a second select, the arrows, typing and a click.
void TestStartScreens::tvSignInTakesNoInputWhileSigningIn()
{
    QVERIFY(m_provider.setFault(QStringLiteral("slow@login")));
    QVERIFY(m_provider.setSlowSeconds(2));
    openTvSignIn();
    fillTvFormByKeys(m_provider.username(), m_provider.password(), m_provider.baseUrl());
    m_app->key(Qt::Key_Select);
    QCOMPARE(authBloc().kind(), AuthBloc::Loading);
    QVERIFY(m_app->find(QStringLiteral("signInProgress"))->isVisible());
    QCOMPARE(m_app->find(QStringLiteral("tvForm"))->property("opacity").toReal(), 0.0);

    m_app->key(Qt::Key_Select);
    m_app->key(Qt::Key_Up);
    m_app->type(QStringLiteral("zz"));
    m_app->click(m_app->find(QStringLiteral("freeChannelsButton")));
    QCOMPARE(tvKeys()->property("index").toInt(), 3);
    QCOMPARE(m_app->currentScreenName(), QStringLiteral("RegisterUserTv"));

    QVERIFY(m_app->waitForScreen(QStringLiteral("welcomeStandIn")));
    QCOMPARE(signInRequests(m_provider.requests()), 1);
    QCOMPARE(authBloc().serverUrl().endsWith(QLatin1String("zz")), false);
}

// Back gives up a sign-in under way: the form comes back as it was, nothing
// is stored or shown, and the next sign-in goes through.
void TestStartScreens::tvSignInBackCancels()
{
    QVERIFY(m_provider.setFault(QStringLiteral("slow@login")));
    QVERIFY(m_provider.setSlowSeconds(20));
    openTvSignIn();
    fillTvFormByKeys(m_provider.username(), m_provider.password(), m_provider.baseUrl());
    QQuickItem *focused = m_app->focusedItem();
    LogCapture log;
    m_app->key(Qt::Key_Select);
    QCOMPARE(authBloc().kind(), AuthBloc::Loading);
    QTRY_COMPARE(signInRequests(m_provider.requests()), 1);

    m_app->key(Qt::Key_Escape);
    QCOMPARE(authBloc().kind(), AuthBloc::Initial);
    QCOMPARE(m_app->currentScreenName(), QStringLiteral("RegisterUserTv"));
    QCOMPARE(m_app->find(QStringLiteral("tvForm"))->property("opacity").toReal(), 1.0);
    QVERIFY(!m_app->find(QStringLiteral("signInProgress"))->isVisible());
    QCOMPARE(tvKeys()->property("index").toInt(), 3);
    QCOMPARE(m_app->focusedItem(), focused);
    QVERIFY(!Toast::instance()->shown());
    // The abort reaches the request on the client's thread, and its end comes back after.
    QTRY_VERIFY(log.lines().contains(QStringLiteral("Error: the request was cancelled")));
    QVERIFY(!QCoro::waitFor(LocaleApi().getUser()));

    QVERIFY(m_provider.clearFaults());
    m_app->key(Qt::Key_Select);
    QVERIFY(m_app->waitForScreen(QStringLiteral("welcomeStandIn")));
    QCOMPARE(signInRequests(m_provider.requests()), 2);
}

// A provider that takes the request and never answers: the sign-in gives up
// at its deadline with the notice, and the form is usable again.
void TestStartScreens::tvSignInGivesUpOnSilentProvider()
{
    QVERIFY(m_provider.setFault(QStringLiteral("slow@login")));
    QVERIFY(m_provider.setSlowSeconds(45));
    openTvSignIn();
    fillTvFormByKeys(m_provider.username(), m_provider.password(), m_provider.baseUrl());
    LogCapture log;
    QElapsedTimer clock;
    clock.start();
    m_app->key(Qt::Key_Select);

    QTRY_VERIFY_WITH_TIMEOUT(Toast::instance()->shown(), 40'000);
    QVERIFY2(clock.elapsed() < 33'000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(log.lines().contains(QStringLiteral("could not login!!")));
    QCOMPARE(m_app->find(QStringLiteral("tvForm"))->property("opacity").toReal(), 1.0);
    // The loop runs on past the failure: what the ended request left behind is handled.
    m_app->key(Qt::Key_Up);
    QTRY_COMPARE(tvKeys()->property("index").toInt(), 2);
    QCOMPARE(m_app->qmlWarnings(), QStringList());
}

// The controls under the form: arrow down past "Login" reaches them, select
// presses them, arrow up returns to the form's focused input.
void TestStartScreens::tvSignInReachesControlsBelowForm()
{
    openTvSignIn();
    QQuickItem *inputFocus = m_app->focusedItem();
    pressKeys(Qt::Key_Down, 4);
    QCOMPARE(tvKeys()->property("index").toInt(), 3);
    QCOMPARE(m_app->focusedItem(), m_app->find(QStringLiteral("freeChannelsButton")));
    m_app->key(Qt::Key_Down);
    QCOMPARE(m_app->focusedItem(), m_app->find(QStringLiteral("makerLink")));
    m_app->key(Qt::Key_Down);
    QCOMPARE(m_app->focusedItem(), m_app->find(QStringLiteral("makerLink")));
    pressKeys(Qt::Key_Up, 2);
    QCOMPARE(m_app->focusedItem(), inputFocus);
    QCOMPARE(tvKeys()->property("index").toInt(), 3);

    pressKeys(Qt::Key_Down, 1);
    m_app->key(Qt::Key_Select);
    QVERIFY(m_app->waitForScreen(QStringLiteral("channelListStandIn")));
    m_app->key(Qt::Key_Escape);
    QVERIFY(m_app->waitForScreen(QStringLiteral("RegisterUserTv")));
}

// A sign-out leaves a failure as the current state: a sign-in screen opened
// afterwards is not about it.
void TestStartScreens::signInScreenAfterSignOutShowsNoNotice()
{
    const QList<QPair<QString, QString>> screens{
        {QStringLiteral("/register-tv"), QStringLiteral("RegisterUserTv")},
        {QStringLiteral("/register"), QStringLiteral("RegisterScreen")}};
    for (const auto &[route, screen] : screens) {
        signOut();
        m_app->clearAndOpen(route);
        // The screen reads the sign-in state as it opens, if it reads it at all.
        QVERIFY(m_app->waitForScreen(screen));
        QVERIFY(!Toast::instance()->shown());
    }
}

void TestStartScreens::introAnimatesWhileShown()
{
    m_app->resize(QSize(900, 700));
    m_app->clearAndOpen(QStringLiteral("/intro"));
    QVERIFY(m_app->waitForScreen(QStringLiteral("IntroScreen")));
    QQuickItem *image = m_app->find(QStringLiteral("introImage"));
    QQuickItem *picture = m_app->find(QStringLiteral("introPicture"));
    QCOMPARE(picture->width(), image->width() + 140);
    QTRY_VERIFY(picture->x() < 0);
    QVERIFY(image->property("running").toBool());

    m_app->key(Qt::Key_Select);
    QVERIFY(m_app->waitForScreen(QStringLiteral("RegisterScreen")));
    const qreal covered = picture->x();
    // Hidden under the screen on top, which pauses its animation.
    QVERIFY(!image->isVisible());
    // A running animation would move the picture with every frame drawn.
    for (int frame = 0; frame < 3; ++frame) {
        QSignalSpy drawn(m_app->window(), &QQuickWindow::frameSwapped);
        m_app->window()->update();
        QVERIFY(drawn.wait());
    }
    QCOMPARE(picture->x(), covered);
    m_app->key(Qt::Key_Escape);
    QVERIFY(m_app->waitForScreen(QStringLiteral("IntroScreen")));
    QTRY_VERIFY(picture->x() < covered);
}

void TestStartScreens::introFitsTheWindow_data()
{
    QTest::addColumn<QSize>("size");
    // The first-start size on a 900 x 700 screen.
    QTest::newRow("900 x 506") << QSize(900, 506);
    QTest::newRow("900 x 700") << QSize(900, 700);
    QTest::newRow("480 x 700") << QSize(480, 700);
    QTest::newRow("700 x 400") << QSize(700, 400);
}

// The two buttons and the maker's link lie inside the window, one below the other.
void TestStartScreens::introFitsTheWindow()
{
    QFETCH(QSize, size);
    m_app->resize(size);
    m_app->clearAndOpen(QStringLiteral("/intro"));
    QVERIFY(m_app->waitForScreen(QStringLiteral("IntroScreen")));
    const QRectF window(0, 0, size.width(), size.height());
    qreal above = 0;
    for (const QString &name :
         {QStringLiteral("addUserButton"), QStringLiteral("freeChannelsButton"),
          QStringLiteral("makerLink")}) {
        QQuickItem *control = m_app->find(name);
        QVERIFY(control && control->isVisible());
        const QRectF place =
            control->mapRectToScene(QRectF(0, 0, control->width(), control->height()));
        QVERIFY2(window.contains(place), qPrintable(name));
        QVERIFY2(place.top() >= above, qPrintable(name));
        above = place.bottom();
    }
}

// The ordinary sign-in path: intro, "Add User", the M3U dialog, a pasted
// link, "Save", an account name, "Add User"; then home, the only screen.
void TestStartScreens::signInWithM3uLink()
{
    m_app->resize(QSize(900, 700));
    m_app->clearAndOpen(QStringLiteral("/intro"));
    QVERIFY(m_app->waitForScreen(QStringLiteral("IntroScreen")));
    m_app->click(m_app->find(QStringLiteral("addUserButton")));
    QVERIFY(m_app->waitForScreen(QStringLiteral("RegisterScreen")));
    m_app->click(m_app->find(QStringLiteral("addM3uButton")));
    QTRY_VERIFY(m_app->find(QStringLiteral("m3uLinkInput")));
    QTRY_VERIFY(m_app->find(QStringLiteral("m3uLinkInput"))->hasActiveFocus());
    LogCapture log;
    m_app->type(m_provider.baseUrl() + "/get.php?username=" + m_provider.username() +
                "&password=" + m_provider.password() + "&type=m3u_plus&output=ts");
    m_app->click(m_app->find(QStringLiteral("m3uSave")));
    QTRY_VERIFY(!m_app->find(QStringLiteral("m3uLinkInput")));

    QCOMPARE(m_app->find(QStringLiteral("usernameInput"))->property("text").toString(),
             m_provider.username());
    QCOMPARE(m_app->find(QStringLiteral("passwordInput"))->property("text").toString(),
             m_provider.password());
    QCOMPARE(m_app->find(QStringLiteral("serverUrlInput"))->property("text").toString(),
             m_provider.baseUrl());
    QCOMPARE(m_app->find(QStringLiteral("accountNameInput"))->property("text").toString(),
             QString());
    QCOMPARE(log.lines(), QStringList{m_provider.baseUrl()});

    m_app->click(m_app->find(QStringLiteral("accountNameInput")));
    m_app->type(QStringLiteral("Living room"));
    m_app->click(m_app->find(QStringLiteral("addUserButton")));
    QVERIFY(m_app->waitForScreen(QStringLiteral("welcomeStandIn")));
    QCOMPARE(m_app->depth(), 1);
}

void TestStartScreens::m3uLinkRefused()
{
    m_app->resize(QSize(900, 700));
    m_app->clearAndOpen(QStringLiteral("/register"));
    QVERIFY(m_app->waitForScreen(QStringLiteral("RegisterScreen")));
    m_app->click(m_app->find(QStringLiteral("addM3uButton")));
    QTRY_VERIFY(m_app->find(QStringLiteral("m3uLinkInput")));
    QTRY_VERIFY(m_app->find(QStringLiteral("m3uLinkInput"))->hasActiveFocus());
    m_app->type(QStringLiteral("/get.php?username=a&password=b"));
    m_app->click(m_app->find(QStringLiteral("m3uSave")));
    QVERIFY(Toast::instance()->shown());
    QCOMPARE(Toast::instance()->title(), QStringLiteral("Error"));
    QCOMPARE(Toast::instance()->message(), QStringLiteral("This data is not correct??"));
    QVERIFY(m_app->find(QStringLiteral("m3uLinkInput")));
    QCOMPARE(m_app->find(QStringLiteral("serverUrlInput"))->property("text").toString(), QString());

    // Back closes the dialog first, then the screen.
    m_app->key(Qt::Key_Escape);
    QTRY_VERIFY(!m_app->find(QStringLiteral("m3uLinkInput")));
    QCOMPARE(m_app->currentScreenName(), QStringLiteral("RegisterScreen"));
}

// Every input is needed: the first one left empty is named and takes the
// focus, and nothing is sent.
void TestStartScreens::signInNeedsAccountName()
{
    m_app->resize(QSize(900, 700));
    m_app->clearAndOpen(QStringLiteral("/register"));
    QVERIFY(m_app->waitForScreen(QStringLiteral("RegisterScreen")));
    for (const char *name : {"usernameInput", "serverUrlInput"}) {
        m_app->click(m_app->find(QLatin1String(name)));
        m_app->type(QStringLiteral("x"));
    }
    for (const auto &[input, notice] : {std::pair{"accountNameInput", "Account name is required"},
                                        std::pair{"passwordInput", "Password is required"}}) {
        m_app->find(QStringLiteral("addUserButton"))->forceActiveFocus();
        m_app->key(Qt::Key_Select);
        QVERIFY(Toast::instance()->shown());
        QCOMPARE(Toast::instance()->message(), QLatin1String(notice));
        QCOMPARE(m_app->focusedItem(), m_app->find(QLatin1String(input)));
        m_app->type(QStringLiteral("x"));
    }
    QCOMPARE(authBloc().kind(), AuthBloc::Failed);
    QCOMPARE(signInRequests(m_provider.requests()), 0);
}

// The ordinary sign-in is usable with the arrows and select alone too: down
// through the inputs and the terms link to "Add User", up and right to
// "ADD M3U", and
// the dialog's buttons.
void TestStartScreens::signInScreenByKeys()
{
    m_app->resize(QSize(900, 700));
    m_app->clearAndOpen(QStringLiteral("/register"));
    QVERIFY(m_app->waitForScreen(QStringLiteral("RegisterScreen")));
    QCOMPARE(m_app->focusedItem(), m_app->find(QStringLiteral("accountNameInput")));
    m_app->key(Qt::Key_Up);
    QCOMPARE(m_app->focusedItem(), m_app->find(QStringLiteral("backButton")));
    m_app->key(Qt::Key_Right);
    QCOMPARE(m_app->focusedItem(), m_app->find(QStringLiteral("addM3uButton")));
    m_app->key(Qt::Key_Select);
    QTRY_VERIFY(m_app->find(QStringLiteral("m3uLinkInput")));
    QTRY_VERIFY(m_app->find(QStringLiteral("m3uLinkInput"))->hasActiveFocus());
    m_app->key(Qt::Key_Down);
    m_app->key(Qt::Key_Left);
    QCOMPARE(m_app->focusedItem(), m_app->find(QStringLiteral("m3uCancel")));
    m_app->key(Qt::Key_Select);
    QTRY_VERIFY(!m_app->find(QStringLiteral("m3uLinkInput")));

    m_app->find(QStringLiteral("accountNameInput"))->forceActiveFocus();
    for (const QString &text : {QStringLiteral("Den"), m_provider.username(), m_provider.password(),
                                m_provider.baseUrl()}) {
        m_app->type(text);
        m_app->key(Qt::Key_Down);
    }
    QCOMPARE(m_app->focusedItem(), m_app->find(QStringLiteral("termsLink")));
    m_app->key(Qt::Key_Down);
    QCOMPARE(m_app->focusedItem(), m_app->find(QStringLiteral("addUserButton")));
    m_app->key(Qt::Key_Select);
    QVERIFY(m_app->waitForScreen(QStringLiteral("welcomeStandIn")));
}

// At 900x700 the failure notice sits at the bottom, where "Add User" is: it
// moves above the focused button instead of covering it.
void TestStartScreens::failureNoticeLeavesAddUserInSight()
{
    m_app->resize(QSize(900, 700));
    m_app->clearAndOpen(QStringLiteral("/register"));
    QVERIFY(m_app->waitForScreen(QStringLiteral("RegisterScreen")));
    m_app->find(QStringLiteral("accountNameInput"))->forceActiveFocus();
    for (const QString &text : {QStringLiteral("Den"), m_provider.username(),
                                QStringLiteral("wrong"), m_provider.baseUrl()}) {
        m_app->type(text);
        m_app->key(Qt::Key_Down);
    }
    m_app->key(Qt::Key_Down);
    QQuickItem *addUser = m_app->find(QStringLiteral("addUserButton"));
    QCOMPARE(m_app->focusedItem(), addUser);
    m_app->key(Qt::Key_Select);
    QTRY_VERIFY(Toast::instance()->shown());
    auto *card = m_app->find(QStringLiteral("toastCard"));
    QVERIFY(card);
    QTRY_COMPARE(card->opacity(), 1.0);
    const QRectF notice = card->mapRectToScene(QRectF(0, 0, card->width(), card->height()));
    const QRectF button =
        addUser->mapRectToScene(QRectF(0, 0, addUser->width(), addUser->height()));
    QVERIFY2(!notice.intersects(button), "the notice covers the focused button");
    QVERIFY(notice.top() >= 0);
}

// By keys alone every stop the arrows reach on the sign-in screens and the
// link dialog is shown and marked, the dialog's buttons too.
void TestStartScreens::everyStopSeenByKeys()
{
    const QList<Qt::Key> sweep = {Qt::Key_Up,   Qt::Key_Right, Qt::Key_Right, Qt::Key_Down,
                                  Qt::Key_Down, Qt::Key_Down,  Qt::Key_Down,  Qt::Key_Down,
                                  Qt::Key_Down, Qt::Key_Down,  Qt::Key_Left,  Qt::Key_Left,
                                  Qt::Key_Down, Qt::Key_Right, Qt::Key_Up,    Qt::Key_Up,
                                  Qt::Key_Up,   Qt::Key_Up,    Qt::Key_Up,    Qt::Key_Up};
    for (const QSize size : {QSize(900, 700), QSize(1280, 720)}) {
        m_app->resize(size);
        m_app->clearAndOpen(QStringLiteral("/register"));
        QVERIFY(m_app->waitForScreen(QStringLiteral("RegisterScreen")));
        QCOMPARE(unseenFocus(*m_app), QString());
        QCOMPARE(walkKeys(*m_app, sweep), QString());
    }

    m_app->find(QStringLiteral("addM3uButton"))->forceActiveFocus();
    m_app->key(Qt::Key_Select);
    QTRY_VERIFY(m_app->find(QStringLiteral("m3uLinkInput")));
    QTRY_COMPARE(unseenFocus(*m_app), QString());
    QCOMPARE(walkKeys(*m_app, {Qt::Key_Down, Qt::Key_Left, Qt::Key_Right, Qt::Key_Left}),
             QString());
    QCOMPARE(m_app->focusedItem(), m_app->find(QStringLiteral("m3uCancel")));
    m_app->key(Qt::Key_Select);
    QTRY_VERIFY(!m_app->find(QStringLiteral("m3uLinkInput")));
    QTRY_COMPARE(unseenFocus(*m_app), QString());
}

QTEST_MAIN(TestStartScreens)
#include "test_start_screens.moc"
