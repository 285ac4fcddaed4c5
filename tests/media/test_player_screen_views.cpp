#include "absent_services.h"
#include "app/my_app.h"
#include "app/state_holders.h"
#include "logic/cubits/video/video_cubit.h"
#include "platform/media_engine.h"
#include "platform/media_player.h"
#include "presentation/player_session.h"
#include "presentation/screens/live/stream_player_page_logic.h"
#include "support/demo_provider.h"
#include "support/demuxer_state.h"
#include "support/log_capture.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <clocale>

Q_IMPORT_QML_PLUGIN(LumaroPlugin)

namespace {

// Every message of any category outside a LogCapture, kept to look for the password.
QStringList allMessages;
QtMessageHandler defaultHandler = nullptr;

void keepMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    allMessages.append(message);
    defaultHandler(type, context, message);
}

// Searches the visual tree: pages of a StackView have no object parent.
QQuickItem *findItem(QQuickItem *from, const QString &name)
{
    for (QQuickItem *child : from->childItems()) {
        if (child->objectName() == name)
            return child;
        if (QQuickItem *found = findItem(child, name))
            return found;
    }
    return nullptr;
}

bool isBlack(QRgb pixel)
{
    return qRed(pixel) < 16 && qGreen(pixel) < 16 && qBlue(pixel) < 16;
}

} // namespace

// The two player screens as the application lays them out, with real players
// against the demo provider's media, pushed through the navigator of a window
// like the application's. Runs without a sound server or session bus.
class TestPlayerScreenViews : public QObject
{
    Q_OBJECT

private:
    QString address(const QString &section, const QString &file) const;
    QQuickItem *item(const char *name) const;
    void click(QQuickItem *target);
    void clickAt(QPointF scenePoint);
    [[nodiscard]] QStringList results() const;
    // Pushes the full-screen player and waits until it has slid in.
    void openFullVideo(const QString &link, const QString &title, bool isLive);
    void expectNoPassword(const QStringList &lines) const;

    DemoProvider m_provider;
    MyApp m_app{absentPlatformServices()};
    QQmlApplicationEngine m_engine;
    QQuickWindow *m_window = nullptr;

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();

    void fullVideoBackWhileLoadingHandsBackNothing();
    void fullVideoBackHandsBackPositionAndDuration();
    void fullVideoLayouts_data();
    void fullVideoLayouts();
    void fullVideoOpensOnPlayPauseOverShades();
    void streamPageControls();
};

QString TestPlayerScreenViews::address(const QString &section, const QString &file) const
{
    return m_provider.streamUrl(section, file).toString();
}

QQuickItem *TestPlayerScreenViews::item(const char *name) const
{
    return findItem(m_window->contentItem(), QLatin1String(name));
}

void TestPlayerScreenViews::click(QQuickItem *target)
{
    QVERIFY(target);
    clickAt(target->mapToScene(QPointF(target->width() / 2, target->height() / 2)));
}

void TestPlayerScreenViews::clickAt(QPointF scenePoint)
{
    QTest::mouseClick(m_window, Qt::LeftButton, {}, scenePoint.toPoint());
}

QStringList TestPlayerScreenViews::results() const
{
    return m_window->property("results").toStringList();
}

void TestPlayerScreenViews::openFullVideo(const QString &link, const QString &title, bool isLive)
{
    QVariant screen;
    QMetaObject::invokeMethod(m_window, "openFullVideo", Q_RETURN_ARG(QVariant, screen),
                              Q_ARG(QVariant, link), Q_ARG(QVariant, title),
                              Q_ARG(QVariant, isLive));
    QVERIFY(screen.value<QQuickItem *>());
    QTRY_VERIFY(!item("stack")->property("busy").toBool());
}

void TestPlayerScreenViews::expectNoPassword(const QStringList &lines) const
{
    for (const QString &line : lines)
        QVERIFY2(!line.contains(m_provider.password()), qPrintable(line));
}

void TestPlayerScreenViews::initTestCase()
{
    defaultHandler = qInstallMessageHandler(&keepMessage);
    QVERIFY(m_provider.isRunning());
    MediaEngine::instance().setDefaultOptions(MediaPlayerOptions{.ytdl = false, .audio = false});
    m_app.prepareEngine(m_engine);
    m_engine.load(QUrl::fromLocalFile(QStringLiteral(LUMARO_PLAYER_SCREENS_WINDOW)));
    QCOMPARE(m_engine.rootObjects().size(), 1);
    m_window = qobject_cast<QQuickWindow *>(m_engine.rootObjects().constFirst());
    QVERIFY(m_window);
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    m_window->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
}

void TestPlayerScreenViews::cleanup()
{
    QVERIFY(m_provider.clearFaults());
    m_window->setProperty("results", QVariantList());
    m_window->resize(1280, 720);
    StateHolders::instance().videoCubit().changeUrlVideo(false);
    // A failed test may leave its screen open: the next one starts afresh.
    if (item("fullVideoScreen"))
        QMetaObject::invokeMethod(m_window, "reset");
    QTRY_VERIFY(!item("fullVideoScreen"));
}

void TestPlayerScreenViews::cleanupTestCase()
{
    expectNoPassword(allMessages);
    qInstallMessageHandler(defaultHandler);
}

void TestPlayerScreenViews::fullVideoBackWhileLoadingHandsBackNothing()
{
    // The movie answers after 3 seconds: still loading when back is pressed.
    QVERIFY(m_provider.setFault(QStringLiteral("slow@media")));
    LogCapture log;
    openFullVideo(address("movie", "1001.mp4"), "Slow movie", false);
    QVERIFY(item("fullVideoSpinner")->isVisible());
    QVERIFY(!item("fullVideoProgress")->isVisible());
    QVERIFY(!item("fullVideoButtons")->isVisible());
    QCOMPARE(item("fullVideoTitle")->property("text").toString(), QStringLiteral("Slow movie"));

    // By remote: while loading, the back button is the one control to reach.
    QTest::keyClick(m_window, Qt::Key_Down);
    QVERIFY(item("fullVideoBack")->hasActiveFocus());
    QElapsedTimer sinceBack;
    sinceBack.start();
    QTest::keyClick(m_window, Qt::Key_Select);
    QTRY_COMPARE(results(), QStringList{QStringLiteral("nothing")});
    QVERIFY2(sinceBack.elapsed() >= 900, "the screen closes one second after back");
    QTRY_VERIFY(!item("fullVideoScreen"));
    expectNoPassword(log.lines());
}

void TestPlayerScreenViews::fullVideoBackHandsBackPositionAndDuration()
{
    LogCapture log;
    openFullVideo(address("movie", "1001.mp4"), "Demo movie", false);
    QQuickItem *progress = item("fullVideoProgress");
    QTRY_VERIFY_WITH_TIMEOUT(progress->isVisible(), 10000);
    QVERIFY(!item("fullVideoSpinner")->isVisible());
    QVERIFY(item("fullVideoPicture")->isVisible());
    QTRY_VERIFY(
        !isBlack(m_window->grabWindow().pixel(m_window->width() / 2, m_window->height() / 3)));
    // A two-minute movie: minutes and seconds on both sides.
    const QRegularExpression times(QStringLiteral("^\\d\\d:\\d\\d / 02:00$"));
    QTRY_VERIFY(times.match(item("fullVideoTime")->property("text").toString()).hasMatch());

    // Pause, then seek by pressing the slider at about five eighths (75 of 120 seconds).
    auto *player = qvariant_cast<MediaPlayer *>(item("fullVideoPicture")->property("player"));
    QVERIFY(player);
    QQuickItem *playPause = item("fullVideoPlayPause");
    click(playPause);
    QTRY_VERIFY(!player->playing());
    QCOMPARE(playPause->property("iconCode").toInt(), 0xF04B);
    QQuickItem *seek = item("fullVideoSeek");
    const double left = seek->property("leftPadding").toDouble();
    const double track = seek->width() - left - seek->property("rightPadding").toDouble();
    clickAt(seek->mapToScene(QPointF(left + track * 75 / 120, seek->height() / 2)));
    QTRY_COMPARE(item("fullVideoTime")->property("text").toString().left(2), QStringLiteral("01"));
    const double reached = seek->property("value").toDouble();
    QVERIFY2(qAbs(reached - 75) <= 2, qPrintable(QString::number(reached)));
    QCOMPARE(reached, std::floor(reached));

    // A tap on the picture hides the controls; the next shows them again.
    QQuickItem *controls = item("fullVideoControls");
    clickAt(QPointF(m_window->width() / 2, m_window->height() / 3));
    QTRY_VERIFY(!controls->isVisible());
    clickAt(QPointF(m_window->width() / 2, m_window->height() / 3));
    QTRY_VERIFY(controls->isVisible());
    QTRY_COMPARE(controls->height(), m_window->height());

    click(item("fullVideoBack"));
    QTRY_COMPARE(results().size(), 1);
    const QJsonArray result = QJsonDocument::fromJson(results().constFirst().toUtf8()).array();
    QCOMPARE(result, (QJsonArray{reached, 120}));
    QVERIFY(log.anyLineContains(QStringLiteral("SIZE: 1280")));
    expectNoPassword(log.lines());
}

void TestPlayerScreenViews::fullVideoLayouts_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("isLive");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("progressShown");
    QTest::addColumn<bool>("volumeShown");
    QTest::addColumn<int>("duration");

    const QString movie = address("movie", "1001.mp4");
    const QString live = address(QString(), "101");
    QTest::newRow("movie in a desktop window") << movie << false << 950 << true << true << 120;
    QTest::newRow("live in a desktop window") << live << true << 950 << false << true << 600;
    QTest::newRow("movie on a television") << movie << false << 951 << true << false << 120;
    QTest::newRow("live on a television") << live << true << 1280 << false << false << 600;
}

// Which controls show once playing; Escape then hands back the position, as the
// back button does, and lets the player go.
void TestPlayerScreenViews::fullVideoLayouts()
{
    QFETCH(QString, link);
    QFETCH(bool, isLive);
    QFETCH(int, width);
    m_window->resize(width, 600);
    QTRY_COMPARE(m_window->width(), width);

    LogCapture log;
    openFullVideo(link, QString(), isLive);
    QQuickItem *buttons = item("fullVideoButtons");
    QTRY_VERIFY_WITH_TIMEOUT(buttons->isVisible(), 10000);
    QVERIFY(item("fullVideoPlayPause")->isVisible());
    QTEST(item("fullVideoProgress")->isVisible(), "progressShown");
    QTEST(item("fullVideoVolume")->isVisible(), "volumeShown");
    // No sound server here: the volume stays 0 and shows the muted speaker.
    QCOMPARE(item("fullVideoVolumeIcon")->property("text").toString(), QStringLiteral("\uf6a9"));
    // Every redraw (first layout, each change of the player) logs the width.
    QTRY_VERIFY(log.lines().count(QStringLiteral("SIZE: %1").arg(width)) >= 2);
    m_window->resize(width + 10, 600);
    QTRY_VERIFY(log.lines().contains(QStringLiteral("SIZE: %1").arg(width + 10)));

    QPointer<QObject> player =
        qvariant_cast<QObject *>(item("fullVideoPicture")->property("player"));
    QVERIFY(player);
    QPointer<QQuickItem> screen = item("fullVideoScreen");
    QTest::keyClick(m_window, Qt::Key_Escape);
    QTRY_COMPARE(results().size(), 1);
    const QJsonArray result = QJsonDocument::fromJson(results().constFirst().toUtf8()).array();
    QCOMPARE(result.size(), 2);
    QTEST(result.at(1).toInt(), "duration");
    QVERIFY(result.at(0).toDouble() >= 0 && result.at(0).toDouble() <= result.at(1).toDouble());
    QTRY_VERIFY_WITH_TIMEOUT(!player, 5000);
    // Once the screen is gone nothing of it can hand back a second result.
    QTRY_VERIFY(!screen);
    QCOMPARE(results().size(), 1);
    expectNoPassword(log.lines());
}

// Playing, play/pause has the focus: select pauses. The title and the
// buttons lie on dark shades, which go with the controls; the track list dims
// the picture around it.
void TestPlayerScreenViews::fullVideoOpensOnPlayPauseOverShades()
{
    openFullVideo(address("movie", "1203.mp4"), "Two Voices", false);
    QQuickItem *playPause = item("fullVideoPlayPause");
    QTRY_VERIFY_WITH_TIMEOUT(playPause->isVisible(), 10000);
    QTRY_VERIFY(playPause->hasActiveFocus());
    auto *player = qvariant_cast<MediaPlayer *>(item("fullVideoPicture")->property("player"));
    QVERIFY(player);
    QTest::keyClick(m_window, Qt::Key_Select);
    QTRY_VERIFY(!player->playing());
    QCOMPARE(playPause->property("iconCode").toInt(), 0xF04B);

    const auto brightness = [this](QPointF at) {
        return qGray(m_window->grabWindow().pixel(at.toPoint()));
    };
    const QPointF behindTitle(m_window->width() / 2, 8);
    const QPointF beside(8, m_window->height() * 0.3);
    const int shaded = brightness(behindTitle);
    QQuickItem *controls = item("fullVideoControls");
    clickAt(QPointF(m_window->width() / 2, m_window->height() / 3));
    QTRY_VERIFY(!controls->isVisible());
    QTRY_VERIFY2(brightness(behindTitle) > shaded, qPrintable(QString::number(shaded)));
    clickAt(QPointF(m_window->width() / 2, m_window->height() / 3));
    QTRY_COMPARE(controls->height(), m_window->height());

    const int open = brightness(beside);
    QQuickItem *trackChoice = item("trackChoice");
    QTRY_VERIFY(trackChoice->isVisible());
    click(trackChoice);
    QTRY_VERIFY2(brightness(beside) < open, qPrintable(QString::number(brightness(beside))));
    QTest::keyClick(m_window, Qt::Key_Escape);
    QTRY_COMPARE(brightness(beside), open);
}

void TestPlayerScreenViews::streamPageControls()
{
    PlayerSession session;
    QVERIFY(session.open(m_app.platformServices().wakeLock(), address(QString(), "101")));
    MediaPlayer &player = *session.player();
    QTRY_VERIFY_WITH_TIMEOUT(player.playing(), 10000);
    // Shown once the whole stream is read: its picture must still appear.
    QTRY_VERIFY_WITH_TIMEOUT(readToEnd(player), 10000);
    m_window->setProperty("streamSession", QVariant::fromValue(&session));
    QQuickItem *page = item("streamPage");
    QVERIFY(page);
    // The picture covers the banner once the player has its first frame.
    QVERIFY(item("streamPicture")->isVisible());
    QTRY_VERIFY(!isBlack(m_window->grabWindow().pixel(page->width() / 2, page->height() / 3)));
    auto *logic = page->findChild<StreamPlayerPageLogic *>();
    QQuickItem *overlay = item("streamOverlay");
    QQuickItem *playPause = item("streamPlayPause");
    VideoCubit &videoCubit = StateHolders::instance().videoCubit();
    const QPointF centre(page->width() / 2, page->height() / 4);

    // Normal layout: no controls, but clicks are logged and toggle the flag.
    LogCapture log;
    QVERIFY(!overlay->isVisible());
    clickAt(centre);
    QCOMPARE(log.lines(), QStringList{QStringLiteral("click")});
    QVERIFY(!logic->controlsVisible());
    QVERIFY(!overlay->isVisible());
    clickAt(centre);
    QVERIFY(logic->controlsVisible());

    // Full-stream mode: the controls fade in; play/pause pauses and starts
    // without toggling them.
    videoCubit.changeUrlVideo(true);
    QTRY_COMPARE(overlay->opacity(), 1.0);
    QCOMPARE(playPause->property("iconCode").toInt(), 0xF04C);
    click(playPause);
    QCOMPARE(playPause->property("iconCode").toInt(), 0xF04B);
    QTRY_VERIFY(!player.playing());
    click(playPause);
    QCOMPARE(playPause->property("iconCode").toInt(), 0xF04C);
    QTRY_VERIFY(player.playing());
    QCOMPARE(log.lines().count(QStringLiteral("click")), 2);
    QVERIFY(overlay->isVisible());

    // A click on the picture hides the controls, the next one shows them.
    clickAt(centre);
    QTRY_VERIFY(!overlay->isVisible());
    clickAt(centre);
    QTRY_COMPARE(overlay->opacity(), 1.0);

    // Close leaves full-stream mode; the stream plays on.
    click(item("streamClose"));
    QVERIFY(!videoCubit.fullStream());
    QTRY_VERIFY(!overlay->isVisible());
    const qint64 closedAt = player.positionUs();
    QTRY_VERIFY(player.positionUs() >= closedAt + 1'000'000);
    QVERIFY(player.playing());

    // Under the picture the banner is out of sight, its close no focus stop;
    // closed, it stays closed for as long as the page lives.
    QQuickItem *banner = item("streamBanner");
    QVERIFY(!banner->isVisible());
    QVERIFY(logic->bannerVisible());
    QMetaObject::invokeMethod(findItem(banner, QStringLiteral("bannerClose")), "clicked");
    QVERIFY(!logic->bannerVisible());

    // The page goes and comes back: the player shows its picture in the new one.
    m_window->setProperty("streamSession", QVariant::fromValue<PlayerSession *>(nullptr));
    QTRY_VERIFY(!item("streamPage"));
    m_window->setProperty("streamSession", QVariant::fromValue(&session));
    QTRY_VERIFY((page = item("streamPage")));
    QTRY_VERIFY(!isBlack(m_window->grabWindow().pixel(page->width() / 2, page->height() / 3)));

    m_window->setProperty("streamSession", QVariant::fromValue<PlayerSession *>(nullptr));
    QPointer<MediaPlayer> released = &player;
    session.close();
    QTRY_VERIFY(!released);
    expectNoPassword(log.lines());
}

int main(int argc, char *argv[])
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QStandardPaths::setTestModeEnabled(true);
    TestPlayerScreenViews test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_player_screen_views.moc"
