#include "app/state_holders.h"
#include "helpers/constants.h"
#include "logic/free/formatting_provider.h"
#include "logic/free/storage_provider.h"
#include "platform/media_engine.h"
#include "platform/media_player.h"
#include "platform/platform_services.h"
#include "platform/system_chrome.h"
#include "platform/wake_lock.h"
#include "presentation/screens/free/channel_page_logic.h"
#include "support/app_window.h"
#include "support/demo_provider.h"
#include "support/focus_walk.h"
#include "support/log_capture.h"

#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <clocale>
#include <qcoro/qcorotask.h>

Q_IMPORT_QML_PLUGIN(LumaroPlugin)

namespace {

using Orientation = SystemChrome::Orientation;

const QStringList builtInNames = {
    QStringLiteral("Radio Alquraan Alkareem"),
    QStringLiteral("News Tv"),
    QStringLiteral("Radio Alahadeeth Alnabwya"),
    QStringLiteral("Kidzy TV"),
    QStringLiteral("NouNou TV"),
};
const QList<Orientation> allOrientations = {Orientation::PortraitUp, Orientation::LandscapeLeft,
                                            Orientation::PortraitDown, Orientation::LandscapeRight};
const QList<Orientation> landscapeOnly = {Orientation::LandscapeLeft, Orientation::LandscapeRight};

bool isBlack(QRgb pixel)
{
    return qRed(pixel) < 16 && qGreen(pixel) < 16 && qBlue(pixel) < 16;
}

} // namespace

// The free channels in the application's window: reached from the start
// screens, starred, kept in the preferences file, and played from the demo
// provider in place of the built-in addresses. Under Xvfb, where pictures are
// drawn, away from the desktop's session bus (the wake lock fails at once,
// its holders still count).
class TestFreeChannels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void entryPointsOpenTheList_data();
    void entryPointsOpenTheList();
    void starsKeepOrderAndSurviveReopening();
    void reopenedAtOnceShowsStarsNotYetWritten();
    void damagedPreferencesStartEmpty_data();
    void damagedPreferencesStartEmpty();
    void channelPagePlaysAndReleases();
    void channelPageGivesBackUsersFullScreen();
    void channelThatCannotPlay();
    void leavingWhileOpeningMakesNoPlayer();
    void portraitTextOnlyInTallWindow_data();
    void portraitTextOnlyInTallWindow();
    void bannerClosedStaysClosedWhileChannelsOpen();
    void everyStopSeenByKeys();

private:
    void openList();
    [[nodiscard]] StorageProvider *store() const;
    // The demo provider's live channel 101 and the offline 104 in place of
    // the built-in channels of the open list.
    void useDemoChannels();
    void openChannel(int position);
    [[nodiscard]] ChannelPageLogic *pageLogic() const;
    [[nodiscard]] WakeLock &wakeLock() const;
    [[nodiscard]] QStringList cardNames() const;
    void tapPage();
    [[nodiscard]] QString preferencesPath() const;
    [[nodiscard]] QStringList savedFavorites() const;

    DemoProvider m_provider;
    std::unique_ptr<AppWindow> m_app;
};

void TestFreeChannels::initTestCase()
{
    QVERIFY(m_provider.isRunning());
    MediaEngine::instance().setDefaultOptions(MediaPlayerOptions{.ytdl = false, .audio = false});
    m_app = std::make_unique<AppWindow>();
    QVERIFY(m_app->isOpen());
    QVERIFY(QTest::qWaitForWindowActive(m_app->window()));
}

void TestFreeChannels::init()
{
    QVERIFY(m_provider.clearFaults());
    QFile::remove(preferencesPath());
}

void TestFreeChannels::cleanup()
{
    QCOMPARE(m_app->qmlWarnings(), QStringList());
    m_app->clearAndOpen(QStringLiteral("/intro"));
    QVERIFY(m_app->waitForScreen(QStringLiteral("IntroScreen")));
    m_app->window()->showNormal();
    m_app->resize(QSize(1280, 720));
}

void TestFreeChannels::cleanupTestCase()
{
    // While the test log still takes the window's last messages.
    m_app.reset();
}

QString TestFreeChannels::preferencesPath() const
{
    return m_app->dataFolder().path() + QStringLiteral("/preferences.json");
}

QStringList TestFreeChannels::savedFavorites() const
{
    return QCoro::waitFor(Preferences::read(preferencesPath()))
        .stringList(StorageProvider::kFavoritesKey);
}

void TestFreeChannels::openList()
{
    m_app->clearAndOpen(QStringLiteral("/channel-list"));
    QVERIFY(m_app->waitForScreen(QStringLiteral("channelListPage")));
    QTRY_VERIFY(store()->loaded());
}

StorageProvider *TestFreeChannels::store() const
{
    QQuickItem *list = m_app->find(QStringLiteral("channelListPage"));
    return list ? qvariant_cast<StorageProvider *>(list->property("storage")) : nullptr;
}

void TestFreeChannels::useDemoChannels()
{
    const QString website = QString::fromUtf8(constants::kFreeChannelsWebsite.data());
    store()->setChannels(Channels({
        {QStringLiteral("Demo live"),
         m_provider.streamUrl(QString(), QStringLiteral("101")).toString(), Source::iptv, website},
        {QStringLiteral("Demo offline"),
         m_provider.streamUrl(QString(), QStringLiteral("104")).toString(), Source::iptv, website},
    }));
    QTRY_COMPARE(cardNames(),
                 (QStringList{QStringLiteral("Demo live"), QStringLiteral("Demo offline")}));
    // The column lays the new cards out at its next polish.
    QTRY_VERIFY(m_app->find(QStringLiteral("channelCard1"))->y() >
                m_app->find(QStringLiteral("channelCard0"))->y());
}

void TestFreeChannels::openChannel(int position)
{
    m_app->click(m_app->find(QStringLiteral("channelCard%1").arg(position)));
    QVERIFY(m_app->waitForScreen(QStringLiteral("channelPageIPTV")));
}

ChannelPageLogic *TestFreeChannels::pageLogic() const
{
    QQuickItem *page = m_app->find(QStringLiteral("channelPageIPTV"));
    return page ? page->findChild<ChannelPageLogic *>() : nullptr;
}

WakeLock &TestFreeChannels::wakeLock() const
{
    // The services the application hands to its engine.
    return StateHolders::instance().platformServices().wakeLock();
}

QStringList TestFreeChannels::cardNames() const
{
    QStringList names;
    for (int row = 0;; ++row) {
        QQuickItem *card = m_app->find(QStringLiteral("channelCard%1").arg(row));
        if (!card)
            return names;
        names.append(card->property("name").toString());
    }
}

// A tap on the picture, away from its play button.
void TestFreeChannels::tapPage()
{
    QQuickItem *video = m_app->find(QStringLiteral("channelVideo"));
    const QPointF point = video->mapToScene(QPointF(video->width() / 2, video->height() / 3));
    QTest::mouseClick(m_app->window(), Qt::LeftButton, {}, point.toPoint());
}

// From the intro (a small window) by click and from the TV sign-in by keys,
// "FREE CHANNELS" opens the five built-in channels; back returns.
void TestFreeChannels::entryPointsOpenTheList_data()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QSize>("size");
    QTest::newRow("intro") << "/intro"
                           << "IntroScreen" << QSize(900, 700);
    QTest::newRow("TV sign-in") << "/register-tv"
                                << "RegisterUserTv" << QSize(1280, 720);
}

void TestFreeChannels::entryPointsOpenTheList()
{
    QFETCH(QString, route);
    QFETCH(QString, screen);
    QFETCH(QSize, size);
    m_app->resize(size);
    QCOMPARE(m_app->window()->size(), size);
    m_app->clearAndOpen(route);
    QVERIFY(m_app->waitForScreen(screen));
    if (route == QLatin1String("/intro")) {
        m_app->click(m_app->find(QStringLiteral("freeChannelsButton")));
    } else {
        // Down past the three inputs and "Login".
        for (int i = 0; i < 4; ++i)
            m_app->key(Qt::Key_Down);
        QCOMPARE(m_app->focusedItem(), m_app->find(QStringLiteral("freeChannelsButton")));
        m_app->key(Qt::Key_Select);
    }
    QVERIFY(m_app->waitForScreen(QStringLiteral("channelListPage")));
    QCOMPARE(cardNames(), builtInNames);
    // The first channel has the focus: select plays it.
    QTRY_COMPARE(m_app->focusedItem(), m_app->find(QStringLiteral("channelOpen0")));
    QVERIFY(store()->favoritedChannels().isEmpty());
    const QList<Channel> &channels = store()->channels().channels();
    for (qsizetype i = 0; i < channels.size(); ++i) {
        QCOMPARE(channels[i].url, QString::fromUtf8(constants::kFreeChannelStreams[i].data()));
        QVERIFY(channels[i].source == Source::iptv);
        QCOMPARE(channels[i].website, QString::fromUtf8(constants::kFreeChannelsWebsite.data()));
    }
    m_app->key(Qt::Key_Escape);
    QVERIFY(m_app->waitForScreen(screen));
}

// The star by click and by keys: filled while the name is a favourite, the
// order of the cards never changes; the favourites outlive the route (and a
// restart: a new store reads the file back).
void TestFreeChannels::starsKeepOrderAndSurviveReopening()
{
    openList();
    QQuickItem *kidzyStar = m_app->find(QStringLiteral("channelStar3"));
    QVERIFY(kidzyStar->property("regular").toBool());
    m_app->click(kidzyStar);
    QVERIFY(!kidzyStar->property("regular").toBool());
    QCOMPARE(store()->favoritedChannels(), QStringList{QStringLiteral("Kidzy TV")});
    m_app->click(m_app->find(QStringLiteral("channelStar1")));
    QCOMPARE(store()->favoritedChannels(),
             (QStringList{QStringLiteral("Kidzy TV"), QStringLiteral("News Tv")}));
    QCOMPARE(cardNames(), builtInNames);

    // By keys: the focus on the star, select presses it.
    kidzyStar->forceActiveFocus();
    m_app->key(Qt::Key_Select);
    QVERIFY(kidzyStar->property("regular").toBool());
    QCOMPARE(store()->favoritedChannels(), QStringList{QStringLiteral("News Tv")});
    QCOMPARE(cardNames(), builtInNames);
    QCOMPARE(m_app->currentScreenName(), QStringLiteral("channelListPage"));

    // Every change is written; the file is the user's alone.
    QTRY_COMPARE(savedFavorites(), QStringList{QStringLiteral("News Tv")});
    QCOMPARE(QFile::permissions(preferencesPath()),
             QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);

    QPointer<StorageProvider> first = store();
    m_app->key(Qt::Key_Escape);
    openList();
    QVERIFY(store() != first);
    QCOMPARE(store()->favoritedChannels(), QStringList{QStringLiteral("News Tv")});
    QVERIFY(!m_app->find(QStringLiteral("channelStar1"))->property("regular").toBool());
    QVERIFY(m_app->find(QStringLiteral("channelStar3"))->property("regular").toBool());
    StorageProvider restarted;
    QTRY_VERIFY(restarted.loaded());
    QCOMPARE(restarted.favoritedChannels(), QStringList{QStringLiteral("News Tv")});

    // The icon before each channel: the red dish, from the formatter's action.
    auto *formatting =
        qvariant_cast<FormattingProvider *>(m_app->currentScreen()->property("formatting"));
    QSignalSpy actions(formatting, &FormattingProvider::actionRan);
    const QVariantMap icon = formatting->formatIcon();
    QCOMPARE(icon.value(QStringLiteral("code")).toInt(), 0xF7C0);
    QCOMPARE(icon.value(QStringLiteral("color")).value<QColor>(), QColor(0xF1, 0x38, 0x38));
    QCOMPARE(actions.value(0).value(0).toString(),
             QStringLiteral("_FormattingProvider.formatIcon"));
}

// The list left and opened again before its star was written shows that
// star (the read waits for the write), and the next star saves both.
void TestFreeChannels::reopenedAtOnceShowsStarsNotYetWritten()
{
    openList();
    m_app->click(m_app->find(QStringLiteral("channelStar3")));
    m_app->key(Qt::Key_Escape);
    openList();
    QCOMPARE(store()->favoritedChannels(), QStringList{QStringLiteral("Kidzy TV")});
    QVERIFY(!m_app->find(QStringLiteral("channelStar3"))->property("regular").toBool());
    m_app->click(m_app->find(QStringLiteral("channelStar1")));
    QTRY_COMPARE(savedFavorites(),
                 (QStringList{QStringLiteral("Kidzy TV"), QStringLiteral("News Tv")}));

    // A store made in the same turn as the change, before the write can have landed.
    store()->toggleFavorite(0);
    StorageProvider next(Channels(), preferencesPath());
    QTRY_VERIFY(next.loaded());
    QCOMPARE(next.favoritedChannels(),
             (QStringList{QStringLiteral("Kidzy TV"), QStringLiteral("News Tv"),
                          QStringLiteral("Radio Alquraan Alkareem")}));
}

void TestFreeChannels::damagedPreferencesStartEmpty_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("not JSON") << QByteArray("{\"favoritedChannels\": [\"Kidzy");
    QTest::newRow("a list") << QByteArray("[\"Kidzy TV\"]");
    QTest::newRow("a text") << QByteArray("{\"favoritedChannels\": \"Kidzy TV\"}");
    QTest::newRow("numbers") << QByteArray("{\"favoritedChannels\": [\"Kidzy TV\", 3]}");
}

// A damaged file gives no favourites and no failure; the next star writes a sound one.
void TestFreeChannels::damagedPreferencesStartEmpty()
{
    QFETCH(QByteArray, content);
    QFile file(preferencesPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();

    openList();
    QVERIFY(store()->favoritedChannels().isEmpty());
    QCOMPARE(cardNames(), builtInNames);
    m_app->click(m_app->find(QStringLiteral("channelStar4")));
    QTRY_COMPARE(savedFavorites(), QStringList{QStringLiteral("NouNou TV")});
}

// The page plays its channel with the wake lock held; two taps hide and
// bring back the title bar with the window's mode and the orientations;
// back returns to the list with nothing playing.
void TestFreeChannels::channelPagePlaysAndReleases()
{
    openList();
    useDemoChannels();
    openChannel(0);
    QCOMPARE(m_app->depth(), 2);
    ChannelPageLogic *logic = pageLogic();
    QVERIFY(logic);
    QCOMPARE(logic->name(), QStringLiteral("Demo live"));
    QPointer<MediaPlayer> player = logic->player();
    QVERIFY(player);
    QCOMPARE(wakeLock().holders(), 1);
    QQuickItem *titleBar = m_app->find(QStringLiteral("channelTitleBar"));
    QVERIFY(titleBar->isVisible());

    QTRY_VERIFY_WITH_TIMEOUT(player->playing(), 10000);
    QQuickItem *video = m_app->find(QStringLiteral("channelVideo"));
    QCOMPARE(video->width(), 1280.0);
    // Play and pause stay in the window below the title bar.
    QCOMPARE(video->height(), 720.0 - titleBar->height());
    const QPointF centre = video->mapToScene(QPointF(video->width() / 2, video->height() / 3));
    QTRY_VERIFY(!isBlack(m_app->window()->grabWindow().pixel(centre.toPoint())));
    QVERIFY(!m_app->find(QStringLiteral("channelCannotPlay"))->isVisible());

    // The picture's own play button, by keys.
    QQuickItem *playPause = m_app->find(QStringLiteral("channelPlayPause"));
    playPause->forceActiveFocus();
    m_app->key(Qt::Key_Select);
    QTRY_VERIFY(!player->playing());
    QCOMPARE(playPause->property("iconCode").toInt(), 0xF04B);
    m_app->key(Qt::Key_Select);
    QTRY_VERIFY(player->playing());

    QWindow *window = m_app->window();
    QCOMPARE(window->visibility(), QWindow::Windowed);
    tapPage();
    QVERIFY(!titleBar->isVisible());
    QCOMPARE(window->visibility(), QWindow::FullScreen);
    QCOMPARE(SystemChrome::preferredOrientations(), landscapeOnly);
    tapPage();
    QVERIFY(titleBar->isVisible());
    QCOMPARE(window->visibility(), QWindow::Windowed);
    QCOMPARE(SystemChrome::preferredOrientations(), allOrientations);

    // Leaving in full screen gives the window back as it was found.
    tapPage();
    QCOMPARE(window->visibility(), QWindow::FullScreen);
    m_app->key(Qt::Key_Escape);
    QVERIFY(m_app->waitForScreen(QStringLiteral("channelListPage")));
    QCOMPARE(window->visibility(), QWindow::Windowed);
    QCOMPARE(SystemChrome::preferredOrientations(), landscapeOnly);
    QTRY_VERIFY_WITH_TIMEOUT(!player, 5000);
    QTRY_COMPARE(wakeLock().holders(), 0);
}

// A window the user made full screen stays so: the page only undoes its own change.
void TestFreeChannels::channelPageGivesBackUsersFullScreen()
{
    openList();
    useDemoChannels();
    QWindow *window = m_app->window();
    window->showFullScreen();
    openChannel(1);
    tapPage();
    QCOMPARE(window->visibility(), QWindow::FullScreen);
    tapPage();
    QCOMPARE(window->visibility(), QWindow::FullScreen);
    tapPage();
    m_app->key(Qt::Key_Escape);
    QVERIFY(m_app->waitForScreen(QStringLiteral("channelListPage")));
    QCOMPARE(window->visibility(), QWindow::FullScreen);
}

// An offline channel says it cannot be played; the page stays usable.
void TestFreeChannels::channelThatCannotPlay()
{
    openList();
    useDemoChannels();
    openChannel(1);
    QQuickItem *cannotPlay = m_app->find(QStringLiteral("channelCannotPlay"));
    QTRY_VERIFY_WITH_TIMEOUT(cannotPlay->isVisible(), 10000);
    QVERIFY(!m_app->find(QStringLiteral("channelPlayPause"))->isVisible());
    QVERIFY(m_app->find(QStringLiteral("channelTitleBar"))->isVisible());
    tapPage();
    QVERIFY(!m_app->find(QStringLiteral("channelTitleBar"))->isVisible());
    tapPage();
    m_app->key(Qt::Key_Escape);
    QVERIFY(m_app->waitForScreen(QStringLiteral("channelListPage")));
    QTRY_COMPARE(wakeLock().holders(), 0);
}

// Back while the stream is still opening: the player goes, no failure shows,
// and a late open makes no new player.
void TestFreeChannels::leavingWhileOpeningMakesNoPlayer()
{
    QVERIFY(m_provider.setFault(QStringLiteral("slow@media")));
    openList();
    useDemoChannels();
    openChannel(0);
    QPointer<ChannelPageLogic> logic = pageLogic();
    QPointer<MediaPlayer> player = logic->player();
    QVERIFY(player);
    QVERIFY(!player->initialised());
    m_app->key(Qt::Key_Escape);
    QVERIFY(m_app->waitForScreen(QStringLiteral("channelListPage")));
    QTRY_VERIFY_WITH_TIMEOUT(!player, 10000);
    QTRY_COMPARE(wakeLock().holders(), 0);

    // The logic of a page that has left, asked to open again.
    ChannelPageLogic left(StateHolders::instance().platformServices());
    left.setStorage(store());
    left.setPosition(0);
    left.leave();
    left.open();
    QVERIFY(!left.player());
    QCOMPARE(wakeLock().holders(), 0);
}

void TestFreeChannels::portraitTextOnlyInTallWindow_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("shown");
    QTest::newRow("wider than tall") << QSize(1280, 720) << false;
    QTest::newRow("square") << QSize(700, 700) << false;
    QTest::newRow("taller than wide") << QSize(600, 900) << true;
}

void TestFreeChannels::portraitTextOnlyInTallWindow()
{
    QFETCH(QSize, size);
    QFETCH(bool, shown);
    m_app->resize(size);
    QCOMPARE(m_app->window()->size(), size);
    openList();
    useDemoChannels();
    openChannel(1);
    QQuickItem *text = m_app->find(QStringLiteral("channelPortraitText"));
    QCOMPARE(text->isVisible(), shown);
    QVERIFY(text->property("text").toString().endsWith(
        QStringLiteral("visit their website at: ") +
        QString::fromUtf8(constants::kFreeChannelsWebsite.data())));
    QQuickItem *video = m_app->find(QStringLiteral("channelVideo"));
    // 16:9 unless that would push the play button out of a wide window.
    const qreal titleBar = m_app->find(QStringLiteral("channelTitleBar"))->height();
    QCOMPARE(video->height(), std::min(size.width() * 9.0 / 16.0, size.height() - titleBar));
}

// The list's banner, once closed, stays closed while channels open and close
// (each channel page has its own); a new opening of the route shows it again.
void TestFreeChannels::bannerClosedStaysClosedWhileChannelsOpen()
{
    // Wide enough to be a television, short enough for the picture and the banner.
    m_app->resize(QSize(1000, 720));
    openList();
    useDemoChannels();
    QQuickItem *banner = m_app->find(QStringLiteral("channelListBanner"));
    QVERIFY(banner->isVisible());
    m_app->click(m_app->find(QStringLiteral("bannerClose")));
    QVERIFY(!banner->isVisible());
    for (int position : {1, 0}) {
        openChannel(position);
        QQuickItem *pageBanner = m_app->find(QStringLiteral("channelBanner"));
        QVERIFY(pageBanner->isVisible());
        m_app->click(pageBanner->findChild<QQuickItem *>(QStringLiteral("bannerClose")));
        QVERIFY(!pageBanner->isVisible());
        m_app->key(Qt::Key_Escape);
        QVERIFY(m_app->waitForScreen(QStringLiteral("channelListPage")));
        QVERIFY(!m_app->find(QStringLiteral("channelListBanner"))->isVisible());
    }
    openList();
    QVERIFY(m_app->find(QStringLiteral("channelListBanner"))->isVisible());
}

// By keys alone every stop on the list and the channel page is shown and
// marked: each card's star beside the card, the page's full screen and its
// play button in a 1280x720 window.
void TestFreeChannels::everyStopSeenByKeys()
{
    const QList<Qt::Key> sweep = {Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Down,
                                  Qt::Key_Left, Qt::Key_Down, Qt::Key_Down,  Qt::Key_Down,
                                  Qt::Key_Down, Qt::Key_Up,   Qt::Key_Up,    Qt::Key_Up,
                                  Qt::Key_Up,   Qt::Key_Up,   Qt::Key_Up,    Qt::Key_Up};
    openList();
    QCOMPARE(walkKeys(*m_app, sweep), QString());
    m_app->find(QStringLiteral("channelOpen1"))->forceActiveFocus();
    QCOMPARE(walkKeys(*m_app, {Qt::Key_Right}), QString());
    QQuickItem *star = m_app->find(QStringLiteral("channelStar1"));
    QCOMPARE(m_app->focusedItem(), star);
    const bool wasFavourite = !star->property("regular").toBool();
    m_app->key(Qt::Key_Select);
    QTRY_COMPARE(!star->property("regular").toBool(), !wasFavourite);
    m_app->key(Qt::Key_Select);
    QTRY_COMPARE(!star->property("regular").toBool(), wasFavourite);
    QCOMPARE(walkKeys(*m_app, {Qt::Key_Left}), QString());
    QCOMPARE(m_app->focusedItem(), m_app->find(QStringLiteral("channelOpen1")));

    useDemoChannels();
    m_app->find(QStringLiteral("channelOpen0"))->forceActiveFocus();
    m_app->key(Qt::Key_Select);
    QVERIFY(m_app->waitForScreen(QStringLiteral("channelPageIPTV")));
    QTRY_VERIFY_WITH_TIMEOUT(pageLogic()->player() && pageLogic()->player()->playing(), 10000);
    QCOMPARE(walkKeys(*m_app, {Qt::Key_Down, Qt::Key_Up, Qt::Key_Down}), QString());
    QCOMPARE(m_app->focusedItem()->objectName(), QStringLiteral("channelPlayPause"));
    QCOMPARE(walkKeys(*m_app, {Qt::Key_Up}), QString());
    QCOMPARE(m_app->focusedItem()->objectName(), QStringLiteral("channelFullScreen"));
    QQuickItem *titleBar = m_app->find(QStringLiteral("channelTitleBar"));
    m_app->key(Qt::Key_Select);
    QVERIFY(!titleBar->isVisible());
    m_app->key(Qt::Key_Select);
    QVERIFY(titleBar->isVisible());
    QCOMPARE(m_app->window()->visibility(), QWindow::Windowed);
    m_app->key(Qt::Key_Escape);
    QVERIFY(m_app->waitForScreen(QStringLiteral("channelListPage")));
}

int main(int argc, char *argv[])
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QStandardPaths::setTestModeEnabled(true);
    TestFreeChannels test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_free_channels.moc"
