/*
 * Drives the application's real window with F11 and checks its visibility, its focus and the text
 * of its fields. One window and one demo provider serve the whole run, so a test that needs a
 * screen opens its route itself, and cleanup puts the window and the provider back for the next
 * one. The usual path is to bring up a screen, wait until an item has the focus, then hand over to
 * toggleTwice with the visibility expected before and after. The sign-in and held-key tests press
 * F11 themselves, because they check what happens between or during the presses.
 */
#include "app/state_holders.h"
#include "logic/blocs/auth/auth_bloc.h"
#include "platform/media_engine.h"
#include "presentation/screens/player/full_video_screen_logic.h"
#include "support/app_window.h"
#include "support/demo_provider.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// Links in the static QML plugin; without it the engine could not find the module's types.
Q_IMPORT_QML_PLUGIN(LumaroPlugin)

// F11 in the application's window: full screen and back, wherever the focus
// is, and no item sees the key.
class TestFullScreenKey : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the other slots, and cleanup after each test, failed ones
    // included.
    void initTestCase();
    void cleanup();

    void titleIsTheApplicationName();
    void whileTypingInTheTvSignIn();
    void whileTheM3uDialogIsOpen();
    void whileTheSignInWaitsForItsAnswer();
    void inTheFullScreenPlayer();
    void backToMaximized();
    void heldKeyTogglesOnce();

private:
    [[nodiscard]] QQuickWindow *window() const { return m_app->window(); }
    // F11 twice: full screen, then the window as it was, the focus where it was.
    void toggleTwice(QWindow::Visibility before);
    void openTvSignIn();
    void sendF11(QEvent::Type type, bool autoRepeat);

    DemoProvider m_provider;
    // Declared after the provider, hence destroyed first: the window goes while the provider
    // object still exists.
    std::unique_ptr<AppWindow> m_app;
};

void TestFullScreenKey::initTestCase()
{
    MediaEngine::instance().setDefaultOptions(MediaPlayerOptions{.ytdl = false, .audio = false});
    QVERIFY(m_provider.isRunning());
    m_app = std::make_unique<AppWindow>(QSize(1280, 720));
    QVERIFY(m_app->isOpen());
    // A finished sign-in lands here, and the player test uses it as the page beneath the player.
    m_app->addStandInRoute(QStringLiteral("/welcome"), QStringLiteral("welcomeStandIn"));
}

void TestFullScreenKey::cleanup()
{
    QVERIFY(m_provider.clearFaults());
    // Some tests end maximized or in full screen, while others expect to begin Windowed.
    window()->showNormal();
    QCOMPARE(m_app->qmlWarnings(), QStringList());
}

void TestFullScreenKey::toggleTwice(QWindow::Visibility before)
{
    QCOMPARE(window()->visibility(), before);
    QQuickItem *focused = m_app->focusedItem();
    // With no focus at all, the last comparison could pass as null against null.
    QVERIFY(focused);
    m_app->key(Qt::Key_F11);
    QTRY_COMPARE(window()->visibility(), QWindow::FullScreen);
    m_app->key(Qt::Key_F11);
    QTRY_COMPARE(window()->visibility(), before);
    QCOMPARE(m_app->focusedItem(), focused);
}

void TestFullScreenKey::openTvSignIn()
{
    // The auth bloc is shared by the whole run, so a sign-in left by an earlier test is ended
    // first.
    StateHolders::instance().authBloc().add(AuthLogOut{});
    m_app->clearAndOpen(QStringLiteral("/register-tv"));
    QVERIFY(m_app->waitForScreen(QStringLiteral("RegisterUserTv")));
}

void TestFullScreenKey::sendF11(QEvent::Type type, bool autoRepeat)
{
    // Built by hand for the auto-repeat flag, which QTest::keyPress does not take.
    QKeyEvent event(type, Qt::Key_F11, Qt::NoModifier, QString(), autoRepeat);
    QGuiApplication::sendEvent(window(), &event);
}

void TestFullScreenKey::titleIsTheApplicationName()
{
    QCOMPARE(window()->title(), QStringLiteral("Lumaro"));
}

void TestFullScreenKey::whileTypingInTheTvSignIn()
{
    openTvSignIn();
    QQuickItem *username = m_app->find(QStringLiteral("usernameInput"));
    // The focus sits on a child of the input, not on the named item itself.
    QTRY_VERIFY(m_app->focusedItem() && m_app->focusedItem()->parentItem() == username);
    m_app->type(QStringLiteral("ab"));
    toggleTwice(QWindow::Windowed);
    // Typed without a click: "abc" shows that the focus and the cursor stayed and that F11 added
    // no text.
    m_app->type(QStringLiteral("c"));
    QCOMPARE(username->property("text").toString(), QStringLiteral("abc"));
}

void TestFullScreenKey::whileTheM3uDialogIsOpen()
{
    m_app->clearAndOpen(QStringLiteral("/register"));
    QVERIFY(m_app->waitForScreen(QStringLiteral("RegisterScreen")));
    m_app->find(QStringLiteral("addM3uButton"))->forceActiveFocus();
    m_app->key(Qt::Key_Select);
    // The field must exist before the focus is compared, or two nulls would count as equal.
    QTRY_VERIFY(m_app->find(QStringLiteral("m3uLinkInput")));
    QTRY_COMPARE(m_app->focusedItem(), m_app->find(QStringLiteral("m3uLinkInput")));
    toggleTwice(QWindow::Windowed);
    m_app->key(Qt::Key_Escape);
    QTRY_VERIFY(!m_app->find(QStringLiteral("m3uLinkInput")));
}

// The screen keeps every other key while its sign-in is under way.
void TestFullScreenKey::whileTheSignInWaitsForItsAnswer()
{
    QVERIFY(m_provider.setFault(QStringLiteral("slow@login")));
    // The delay has to outlast both toggles, since Loading is checked again after the second.
    QVERIFY(m_provider.setSlowSeconds(3));
    openTvSignIn();
    m_app->signInOnTv(m_provider.username(), m_provider.password(), m_provider.baseUrl());
    AuthBloc &auth = StateHolders::instance().authBloc();
    QCOMPARE(auth.kind(), AuthBloc::Loading);
    m_app->key(Qt::Key_F11);
    QTRY_COMPARE(window()->visibility(), QWindow::FullScreen);
    m_app->key(Qt::Key_F11);
    QTRY_COMPARE(window()->visibility(), QWindow::Windowed);
    QCOMPARE(auth.kind(), AuthBloc::Loading);
    QVERIFY(m_app->waitForScreen(QStringLiteral("welcomeStandIn")));
}

void TestFullScreenKey::inTheFullScreenPlayer()
{
    m_app->clearAndOpen(QStringLiteral("/welcome"));
    QVERIFY(m_app->waitForScreen(QStringLiteral("welcomeStandIn")));
    // A local that outlives the page made from it: Escape leaves the player before this function
    // ends.
    QQmlComponent player(
        &m_app->engine(),
        QUrl(QStringLiteral("qrc:/Lumaro/presentation/screens/player/FullVideoScreen.qml")));
    QVERIFY2(player.isReady(), qPrintable(player.errorString()));
    const QVariantMap args{
        {QStringLiteral("link"),
         m_provider.streamUrl(QStringLiteral("movie"), QStringLiteral("1001.mp4")).toString()},
        {QStringLiteral("title"), QStringLiteral("A movie")},
        {QStringLiteral("isLive"), false}};
    QQuickItem *pushed = nullptr;
    // invokeMethod returns false when no method fits the name and argument types, so this checks
    // the call; the wait below checks that the page arrived.
    QVERIFY(QMetaObject::invokeMethod(m_app->navigator(), "push",
                                      Q_RETURN_ARG(QQuickItem *, pushed),
                                      Q_ARG(QVariant, QVariant::fromValue(&player)),
                                      Q_ARG(QVariant, args), Q_ARG(QVariant, QVariant())));
    QVERIFY(m_app->waitForScreen(QStringLiteral("fullVideoScreen")));
    auto *logic = m_app->currentScreen()->findChild<FullVideoScreenLogic *>();
    QVERIFY(logic);
    // Opening the stream may take longer than the five seconds QTRY_VERIFY allows by default.
    QTRY_VERIFY_WITH_TIMEOUT(!logic->loading(), 15000);
    // Once playing, play/pause takes the focus; the toggle must not move it.
    QTRY_VERIFY(m_app->focusedItem() &&
                m_app->focusedItem()->objectName() == u"fullVideoPlayPause"_qs);
    toggleTwice(QWindow::Windowed);
    QCOMPARE(m_app->currentScreenName(), QStringLiteral("fullVideoScreen"));
    m_app->key(Qt::Key_Escape);
    QVERIFY(m_app->waitForScreen(QStringLiteral("welcomeStandIn")));
}

void TestFullScreenKey::backToMaximized()
{
    openTvSignIn();
    window()->showMaximized();
    // Tells a return to the earlier state from a plain return to Windowed, which would fail here.
    toggleTwice(QWindow::Maximized);
}

// A held key repeats its press: the window changes once, and neither the
// presses nor the release reach the focused field.
void TestFullScreenKey::heldKeyTogglesOnce()
{
    openTvSignIn();
    QQuickItem *username = m_app->find(QStringLiteral("usernameInput"));
    QTRY_VERIFY(m_app->focusedItem() && m_app->focusedItem()->parentItem() == username);
    QQuickItem *field = m_app->focusedItem();
    // One press and three repeats make four. If each toggled, the window would go full, normal,
    // full, normal and end Windowed, so the FullScreen checks below would catch it.
    sendF11(QEvent::KeyPress, false);
    for (int repeat = 0; repeat < 3; ++repeat)
        sendF11(QEvent::KeyPress, true);
    sendF11(QEvent::KeyRelease, false);
    QTRY_COMPARE(window()->visibility(), QWindow::FullScreen);
    // The check above passes at the first sight of full screen; this leaves time for a late second
    // change to show.
    QTest::qWait(100);
    QCOMPARE(window()->visibility(), QWindow::FullScreen);
    QCOMPARE(m_app->focusedItem(), field);
    QCOMPARE(username->property("text").toString(), QString());
}

// The generated main makes the application object before the test object, so the window lives and
// dies within its lifetime.
QTEST_MAIN(TestFullScreenKey)
#include "test_full_screen_key.moc"
