#include "app/state_holders.h"
#include "helpers/helpers.h"
#include "logic/blocs/auth/auth_bloc.h"
#include "logic/blocs/categories/channels/channels_bloc.h"
#include "logic/blocs/categories/live_caty/live_caty_bloc.h"
#include "logic/cubits/favorites/favorites_cubit.h"
#include "logic/cubits/video/video_cubit.h"
#include "logic/models/record_list_model.h"
#include "logic/models/search_filter.h"
#include "platform/media_engine.h"
#include "platform/media_player.h"
#include "platform/platform_services.h"
#include "platform/wake_lock.h"
#include "presentation/player_session.h"
#include "presentation/screens/live/live_channels_screen_logic.h"
#include "presentation/widgets/live/card_epg_stream_logic.h"
#include "support/app_window.h"
#include "support/demo_provider.h"
#include "support/focus_walk.h"
#include "support/log_capture.h"

#include <QMetaProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QSet>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(LumaroPlugin)

using namespace std::chrono_literals;

namespace {

// The text and address properties, of the object and of everything below it,
// whose value holds the text.
void collectPropertiesHolding(const QObject *object, const QString &text,
                              QSet<const QObject *> &seen, QStringList &found)
{
    if (!object || seen.contains(object))
        return;
    seen.insert(object);
    const QMetaObject *meta = object->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        const int type = property.metaType().id();
        if (!property.isReadable() || (type != QMetaType::QString && type != QMetaType::QUrl &&
                                       type != QMetaType::QStringList))
            continue;
        const QVariant value = property.read(object);
        const QString shown =
            type == QMetaType::QUrl
                ? QUrl::fromPercentEncoding(value.toUrl().toEncoded())
                : (type == QMetaType::QStringList ? value.toStringList().join(u' ')
                                                  : value.toString());
        if (shown.contains(text))
            found.append(QString::fromLatin1(meta->className()) + u'.' +
                         QString::fromLatin1(property.name()));
    }
    for (const QObject *child : object->children())
        collectPropertiesHolding(child, text, seen, found);
    if (const auto *item = qobject_cast<const QQuickItem *>(object))
        for (const QQuickItem *child : item->childItems())
            collectPropertiesHolding(child, text, seen, found);
}

QStringList propertiesHolding(const QList<const QObject *> &roots, const QString &text)
{
    QSet<const QObject *> seen;
    QStringList found;
    for (const QObject *root : roots)
        collectPropertiesHolding(root, text, seen, found);
    return found;
}

bool isShown(const QQuickItem *item)
{
    return item && item->isVisible() && item->opacity() > 0;
}

} // namespace

// The live road: category screens, the live channels screen with its player
// and guide, by keys and by mouse, against the demo provider.
class TestLiveScreens : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void categoriesBeforeAnyRequest();
    void categorySearchIgnoresCase();
    void backToTopFollowsTheScroll();
    void liveRoadByKeysAlone();
    void everyStopSeenByKeys();
    void liveRoadByMouse();
    void anotherChannelStopsTheFirst();
    void leavingDuringTheWaitCreatesNothing();
    void streamThatFailsStaysSelectedWithoutPicture();
    void favouriteHeartFollowsTheCubit();
    void guideShowsOnAirInRedAndAccents();
    void guideFailureAndStaleAnswer();
    void guideCutsLongTextsAndEndsAboveTheBanner();
    void longChannelNameShownCut();
    void searchOverABigListKeepsTheFieldFocused();
    void stalledChannelListEndsAtItsDeadline();
    void zappingThroughAFilteredListByKeys();
    void allChannelsHoldsChannelsWithoutCategory();
    void bigListCrossedByPageKeys();
    void channelNumberTypedInTheList();
    void leavingFullSizeShowsTheZappedChannel();
    void brokenStreamComesBackByItself();
    void reconnectingEndsAtTheLimitOrAtAChange();
    void soundTrackChosenByKeys();

private:
    [[nodiscard]] QQuickItem *screen() const { return m_app->currentScreen(); }
    // The first visible item of that objectName on the current screen.
    [[nodiscard]] QQuickItem *shown(const QString &name) const
    {
        return AppWindow::visibleItems(screen(), name).value(0);
    }
    [[nodiscard]] LiveChannelsScreenLogic *channelsLogic() const;
    // Opens the live category screen on top, "All channels" and the six
    // categories shown.
    void openLiveCategories();
    // Opens the live channels of a category from the live category screen.
    void openChannels(const QString &categoryName);
    // The tile of the channel in the current screen's grid, scrolled into view.
    QQuickItem *tile(const QString &title);
    void chooseByClick(const QString &title);
    // Waits until the channel's player exists and has its first frame.
    [[nodiscard]] bool waitForPlaying(const QString &streamId);
    // Plays the channel by clicks and switches it to full size.
    void playFullSize(const QString &title, const QString &streamId);
    // The zap box's title line while it shows; "" when hidden.
    [[nodiscard]] QString zapTitle() const;

    DemoProvider m_provider{[] {
        DemoProvider::Options options;
        options.username = QStringLiteral("demo");
        options.password = QStringLiteral("demo-pass");
        options.size = 20'000;
        return options;
    }()};
    std::unique_ptr<AppWindow> m_app;
};

void TestLiveScreens::initTestCase()
{
    MediaEngine::instance().setDefaultOptions(MediaPlayerOptions{.ytdl = false, .audio = false});
    QVERIFY(m_provider.isRunning());
    // Short deadlines for stream lists, so that a stalled one ends within a test.
    m_app = std::make_unique<AppWindow>(QSize(1280, 720), RequestDeadlines{3s, 30s});
    QVERIFY(m_app->isOpen());
    m_app->addStandInRoute(QStringLiteral("/home"), QStringLiteral("home"));
    // Signed in from a screen that is not about signing in: the start screens
    // would load the categories and go home.
    m_app->clearAndOpen(QStringLiteral("/home"));
    QVERIFY(m_app->waitForScreen(QStringLiteral("home")));
    AuthBloc &auth = StateHolders::instance().authBloc();
    auth.registerUser(m_provider.username(), m_provider.password(), m_provider.baseUrl());
    QTRY_COMPARE_WITH_TIMEOUT(auth.kind(), AuthBloc::Success, 10000);
}

void TestLiveScreens::init()
{
    m_app->resize(QSize(1280, 720));
    m_app->clearAndOpen(QStringLiteral("/home"));
    QVERIFY(m_app->waitForScreen(QStringLiteral("home")));
    QVERIFY(m_provider.clearFaults());
    StateHolders::instance().videoCubit().changeUrlVideo(false);
}

void TestLiveScreens::cleanup()
{
    m_app->clearAndOpen(QStringLiteral("/home"));
    QVERIFY(m_app->waitForScreen(QStringLiteral("home")));
    QCOMPARE(m_app->qmlWarnings(), QStringList());
}

LiveChannelsScreenLogic *TestLiveScreens::channelsLogic() const
{
    return screen() ? screen()->findChild<LiveChannelsScreenLogic *>() : nullptr;
}

void TestLiveScreens::categoriesBeforeAnyRequest()
{
    // Nothing has asked for the series categories in this process.
    m_app->clearAndOpen(QStringLiteral("/categories-series"));
    QVERIFY(m_app->waitForScreen(QStringLiteral("SeriesCategoriesScreen")));
    QVERIFY(isShown(shown(QStringLiteral("categoriesFailed"))));
    QVERIFY(!isShown(shown(QStringLiteral("categoriesBanner"))));
}

void TestLiveScreens::categorySearchIgnoresCase()
{
    openLiveCategories();
    // The category screen's own search over the holder's list.
    auto *categories = screen()->property("categories").value<SearchFilter *>();
    QVERIFY(categories);
    QVERIFY(!isShown(shown(QStringLiteral("categoriesFailed"))));

    LogCapture log;
    m_app->click(shown(QStringLiteral("searchOpen")));
    QQuickItem *field = shown(QStringLiteral("searchField"));
    QVERIFY(isShown(field));
    m_app->click(field);
    m_app->type(QStringLiteral("SpOrT"));
    QCOMPARE(categories->rowCount(), 1);
    QCOMPARE(categories->record(0).value(QStringLiteral("category_name")).toString(), "Sports");
    QVERIFY(log.lines().contains(QStringLiteral("search :sport")));
    m_app->click(shown(QStringLiteral("searchClose")));
    QCOMPARE(categories->rowCount(), 7);
    QVERIFY(log.lines().contains(QStringLiteral("search :")));
    m_app->click(shown(QStringLiteral("searchOpen")));
    QCOMPARE(field->property("text").toString(), QString());

    StateHolders::instance().videoCubit().changeUrlVideo(true);
    m_app->click(shown(QStringLiteral("leaveButton")));
    QVERIFY(m_app->waitForScreen(QStringLiteral("home")));
    QVERIFY(!StateHolders::instance().videoCubit().fullStream());
}

void TestLiveScreens::backToTopFollowsTheScroll()
{
    // Low enough for the two rows of categories to scroll.
    m_app->resize(QSize(1280, 200));
    openLiveCategories();
    QQuickItem *grid = shown(QStringLiteral("categoriesGrid"));
    const qreal start = grid->property("contentY").toReal();
    QVERIFY(!shown(QStringLiteral("backToTop")));
    grid->setProperty("contentY", start + 100);
    QVERIFY(shown(QStringLiteral("backToTop")));
    QVERIFY2(shown(QStringLiteral("titleBar"))->y() < 0, "the title bar scrolls away");
    m_app->click(shown(QStringLiteral("backToTop")));
    QVERIFY(!shown(QStringLiteral("backToTop")));
    QTRY_COMPARE(grid->property("contentY").toReal(), start);
    QCOMPARE(shown(QStringLiteral("titleBar"))->y(), 0);

    // By the remote the focus leaves the hidden button for the first category.
    grid->setProperty("contentY", start + 100);
    QVERIFY(shown(QStringLiteral("backToTop")));
    shown(QStringLiteral("backToTop"))->forceActiveFocus();
    m_app->key(Qt::Key_Select);
    QTRY_COMPARE(grid->property("contentY").toReal(), start);
    QCOMPARE(grid->property("currentIndex").toInt(), 0);
    QVERIFY(grid->property("currentItem").value<QQuickItem *>()->hasActiveFocus());
    QCOMPARE(unseenFocus(*m_app), QString());
}

void TestLiveScreens::openLiveCategories()
{
    StateHolders::instance().liveCatyBloc().getCategories();
    QMetaObject::invokeMethod(m_app->navigator(), "pushNamed",
                              Q_ARG(QString, QStringLiteral("/categories-live")),
                              Q_ARG(QVariant, QVariant()));
    QVERIFY(m_app->waitForScreen(QStringLiteral("LiveCategoriesScreen")));
    // The grid shows once the categories are in.
    const auto shownCategories = [this] {
        const QQuickItem *grid = shown(QStringLiteral("categoriesGrid"));
        return grid ? grid->property("count").toInt() : -1;
    };
    QTRY_COMPARE(shownCategories(), 7);
}

void TestLiveScreens::openChannels(const QString &categoryName)
{
    openLiveCategories();
    m_app->click(tile(categoryName));
    QVERIFY(m_app->waitForScreen(QStringLiteral("LiveChannelsScreen")));
    QTRY_COMPARE(StateHolders::instance().channelsBloc().kind(), ChannelsBloc::LiveSuccess);
}

QQuickItem *TestLiveScreens::tile(const QString &title)
{
    QQuickItem *grid = nullptr;
    for (const QString &name : {u"categoriesGrid"_qs, u"channelsGrid"_qs})
        if (QQuickItem *found = shown(name))
            grid = found;
    if (!grid)
        return nullptr;
    auto *model = grid->property("model").value<SearchFilter *>();
    for (int row = 0; row < model->rowCount(); ++row) {
        const RecordHandle record = model->record(row);
        const QString name = record.value(QStringLiteral("name")).isValid()
                                 ? record.value(QStringLiteral("name")).toString()
                                 : record.value(QStringLiteral("category_name")).toString();
        if (name != title)
            continue;
        QMetaObject::invokeMethod(grid, "positionViewAtIndex", Q_ARG(int, row),
                                  Q_ARG(int, 0 /* Beginning */));
        QQuickItem *cell = nullptr;
        QMetaObject::invokeMethod(grid, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, cell),
                                  Q_ARG(int, row));
        return cell;
    }
    return nullptr;
}

void TestLiveScreens::chooseByClick(const QString &title)
{
    QQuickItem *cell = tile(title);
    QVERIFY2(cell, qPrintable(title));
    m_app->click(cell);
}

bool TestLiveScreens::waitForPlaying(const QString &streamId)
{
    return QTest::qWaitFor(
        [&] {
            LiveChannelsScreenLogic *logic = channelsLogic();
            return logic && logic->currentStreamId() == streamId && logic->player() &&
                   logic->player()->playing();
        },
        15000);
}

void TestLiveScreens::liveRoadByKeysAlone()
{
    openLiveCategories();
    // The first tile (All channels) has the focus; Right twice reaches Sports.
    m_app->key(Qt::Key_Right);
    m_app->key(Qt::Key_Right);
    m_app->key(Qt::Key_Select);
    QVERIFY(m_app->waitForScreen(QStringLiteral("LiveChannelsScreen")));
    QTRY_COMPARE(StateHolders::instance().channelsBloc().kind(), ChannelsBloc::LiveSuccess);
    QTRY_VERIFY(shown(QStringLiteral("channelsGrid"))->property("count").toInt() == 3);
    QVERIFY(m_provider.clearRequests());
    LogCapture log;
    // Sport Arena 1, Fußball TV, Tennis Court: Right reaches the second.
    m_app->key(Qt::Key_Right);
    m_app->key(Qt::Key_Select);
    QVERIFY(waitForPlaying(QStringLiteral("202")));
    QVERIFY(log.lines().contains(QStringLiteral("Play new Stream")));
    WakeLock &wakeLock = StateHolders::instance().platformServices().wakeLock();
    QCOMPARE(wakeLock.holders(), 1);
    QTRY_VERIFY(!AppWindow::visibleItems(screen(), QStringLiteral("epgHeading")).isEmpty());
    QVERIFY(m_provider.requests()
                .filter(QStringLiteral("get_short_epg"))
                .filter(QStringLiteral("stream_id=202"))
                .size() >= 1);

    m_app->key(Qt::Key_Select);
    QTRY_VERIFY(StateHolders::instance().videoCubit().fullStream());
    QVERIFY(log.lines().contains(QStringLiteral("///////////// OPEN FULL STREAM /////////////")));
    QVERIFY(!isShown(shown(QStringLiteral("liveTitleBar"))));
    QQuickItem *player = shown(QStringLiteral("playerArea"));
    QCOMPARE(player->size(), QSizeF(1280, 720));
    QCOMPARE(m_app->focusedItem()->objectName(), QStringLiteral("streamPlayPause"));

    m_app->key(Qt::Key_Escape);
    QTRY_VERIFY(!StateHolders::instance().videoCubit().fullStream());
    QCOMPARE(m_app->currentScreenName(), QStringLiteral("LiveChannelsScreen"));
    QVERIFY(log.lines().contains(QStringLiteral("Back pressed")));
    QVERIFY(isShown(shown(QStringLiteral("liveTitleBar"))));
    QTRY_COMPARE(m_app->focusedItem()->property("title").toString(), u"Fußball TV"_qs);
    // Up through the list into the title bar, whose buttons the arrows reach.
    m_app->key(Qt::Key_Up);
    QCOMPARE(m_app->focusedItem()->property("title").toString(), u"Sport Arena 1"_qs);
    m_app->key(Qt::Key_Up);
    QCOMPARE(m_app->focusedItem()->objectName(), QStringLiteral("searchOpen"));
    m_app->key(Qt::Key_Right);
    QCOMPARE(m_app->focusedItem()->objectName(), QStringLiteral("favoriteButton"));

    QPointer<MediaPlayer> playing = channelsLogic()->player();
    m_app->key(Qt::Key_Escape);
    QVERIFY(m_app->waitForScreen(QStringLiteral("LiveCategoriesScreen")));
    QTRY_VERIFY(playing.isNull());
    QCOMPARE(wakeLock.holders(), 0);
}

// By keys alone every stop the arrows reach on the category and channel
// screens, full-stream mode included, is shown and marked; Right never leaves
// a row for the next one; a banner closed by select leaves the focus on a
// control.
void TestLiveScreens::everyStopSeenByKeys()
{
    const QList<Qt::Key> sweep = {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Down,
                                  Qt::Key_Down,  Qt::Key_Down,  Qt::Key_Down,  Qt::Key_Left,
                                  Qt::Key_Left,  Qt::Key_Left,  Qt::Key_Up,    Qt::Key_Up,
                                  Qt::Key_Up,    Qt::Key_Up,    Qt::Key_Up,    Qt::Key_Right,
                                  Qt::Key_Right, Qt::Key_Left,  Qt::Key_Down,  Qt::Key_Down};
    openLiveCategories();
    QTRY_COMPARE(unseenFocus(*m_app), QString());
    const qreal firstRow = m_app->focusedItem()->mapToScene(QPointF()).y();
    for (int step = 0; step < 4; ++step) {
        QCOMPARE(walkKeys(*m_app, {Qt::Key_Right}), QString());
        QVERIFY(m_app->focusedItem()->property("title").isNull() ||
                qAbs(m_app->focusedItem()->mapToScene(QPointF()).y() - firstRow) < 1);
    }
    QCOMPARE(walkKeys(*m_app, sweep), QString());
    for (int step = 0; step < 10 && m_app->focusedItem()->objectName() != "bannerClose"; ++step)
        QCOMPARE(walkKeys(*m_app, {Qt::Key_Down}), QString());
    QCOMPARE(m_app->focusedItem()->objectName(), QStringLiteral("bannerClose"));
    m_app->key(Qt::Key_Select);
    QTRY_VERIFY(!shown(QStringLiteral("categoriesBanner")));
    QTRY_COMPARE(unseenFocus(*m_app), QString());
    QCOMPARE(walkKeys(*m_app, {Qt::Key_Down, Qt::Key_Up, Qt::Key_Up}), QString());

    m_app->click(tile(QStringLiteral("Sports")));
    QVERIFY(m_app->waitForScreen(QStringLiteral("LiveChannelsScreen")));
    QTRY_VERIFY(shown(QStringLiteral("channelsGrid")) &&
                shown(QStringLiteral("channelsGrid"))->property("count").toInt() == 3);
    QTRY_COMPARE(unseenFocus(*m_app), QString());
    QCOMPARE(walkKeys(*m_app, sweep), QString());

    tile(QStringLiteral("Fußball TV"))->forceActiveFocus();
    m_app->key(Qt::Key_Select);
    QVERIFY(waitForPlaying(QStringLiteral("202")));
    QTRY_VERIFY(!AppWindow::visibleItems(screen(), QStringLiteral("epgHeading")).isEmpty());
    QTRY_COMPARE(m_app->focusedItem()->property("title").toString(), u"Fußball TV"_qs);
    // One column: Right leaves the list.
    QCOMPARE(walkKeys(*m_app, {Qt::Key_Right}), QString());
    QVERIFY(m_app->focusedItem()->property("title").isNull());
    tile(QStringLiteral("Fußball TV"))->forceActiveFocus();
    QCOMPARE(walkKeys(*m_app, sweep), QString());

    tile(QStringLiteral("Fußball TV"))->forceActiveFocus();
    m_app->key(Qt::Key_Select);
    QTRY_VERIFY(StateHolders::instance().videoCubit().fullStream());
    QCOMPARE(m_app->focusedItem()->objectName(), QStringLiteral("streamPlayPause"));
    // The controls fade in.
    QTRY_COMPARE(unseenFocus(*m_app), QString());
    QCOMPARE(walkKeys(*m_app, {Qt::Key_Up, Qt::Key_Up, Qt::Key_Down, Qt::Key_Down, Qt::Key_Left,
                               Qt::Key_Right, Qt::Key_Up}),
             QString());
    m_app->key(Qt::Key_Escape);
    QTRY_VERIFY(!StateHolders::instance().videoCubit().fullStream());
    QTRY_COMPARE(unseenFocus(*m_app), QString());
}

void TestLiveScreens::liveRoadByMouse()
{
    m_app->resize(QSize(900, 700));
    openChannels(QStringLiteral("News"));
    QVERIFY(!isShown(shown(QStringLiteral("playerArea"))));
    QCOMPARE(shown(QStringLiteral("channelsGrid"))->property("columns").toInt(), 2);
    chooseByClick(QStringLiteral("Lumaro News"));
    QVERIFY(waitForPlaying(QStringLiteral("101")));
    QCOMPARE(shown(QStringLiteral("channelsGrid"))->property("columns").toInt(), 1);
    QQuickItem *selected = tile(QStringLiteral("Lumaro News"));
    QVERIFY(isShown(AppWindow::visibleItems(selected, QStringLiteral("tileExpand")).value(0)));
    QTRY_VERIFY(!AppWindow::visibleItems(screen(), QStringLiteral("epgHeading")).isEmpty());
    // The password stays in C++: no value QML can read holds it, nor an address with it.
    StateHolders &holders = StateHolders::instance();
    QCOMPARE(
        propertiesHolding({m_app->window(), m_app->window()->contentItem(), &holders.authBloc(),
                           &holders.channelsBloc(), &holders.videoCubit()},
                          m_provider.password()),
        QStringList());
    m_app->click(selected);
    QTRY_VERIFY(StateHolders::instance().videoCubit().fullStream());
    QCOMPARE(shown(QStringLiteral("playerArea"))->size(), QSizeF(900, 700));
    QVERIFY(!isShown(shown(QStringLiteral("guideArea"))));
    // The player's own close button leaves full-stream mode; the stream goes on.
    QTRY_VERIFY(shown(QStringLiteral("streamClose")));
    m_app->click(shown(QStringLiteral("streamClose")));
    QTRY_VERIFY(!StateHolders::instance().videoCubit().fullStream());
    QVERIFY(channelsLogic()->player()->playing());
    m_app->click(shown(QStringLiteral("leaveButton")));
    QVERIFY(m_app->waitForScreen(QStringLiteral("LiveCategoriesScreen")));
}

void TestLiveScreens::anotherChannelStopsTheFirst()
{
    openChannels(QStringLiteral("News"));
    chooseByClick(QStringLiteral("Lumaro News"));
    QVERIFY(waitForPlaying(QStringLiteral("101")));
    QPointer<MediaPlayer> first = channelsLogic()->player();
    chooseByClick(QStringLiteral("Euro Info 24"));
    QVERIFY(!first || !first->playing());
    QVERIFY(waitForPlaying(QStringLiteral("102")));
    QTRY_VERIFY(first.isNull());

    // A second choice during the 100 ms wait: only its player is made to stay.
    QPointer<MediaPlayer> second = channelsLogic()->player();
    LogCapture log;
    chooseByClick(QStringLiteral("Lumaro News"));
    chooseByClick(QStringLiteral("Euro Info 24"));
    QVERIFY(waitForPlaying(QStringLiteral("102")));
    QTRY_VERIFY(second.isNull());
    QCOMPARE(log.lines().count(QStringLiteral("Play new Stream")), 2);
    QCOMPARE(channelsLogic()->selectedStreamId(), QStringLiteral("102"));
}

void TestLiveScreens::leavingDuringTheWaitCreatesNothing()
{
    openChannels(QStringLiteral("News"));
    LogCapture log;
    chooseByClick(QStringLiteral("Lumaro News"));
    QPointer<LiveChannelsScreenLogic> logic = channelsLogic();
    m_app->key(Qt::Key_Escape);
    QVERIFY(m_app->waitForScreen(QStringLiteral("LiveCategoriesScreen")));
    QVERIFY(!logic || !logic->player());
    // A channel chosen on the screen opened next plays after a wait of its
    // own, which ends after the left screen's: by then only its line is there.
    m_app->click(tile(QStringLiteral("News")));
    QVERIFY(m_app->waitForScreen(QStringLiteral("LiveChannelsScreen")));
    chooseByClick(QStringLiteral("Euro Info 24"));
    QVERIFY(waitForPlaying(QStringLiteral("102")));
    QCOMPARE(log.lines().count(QStringLiteral("Play new Stream")), 1);
    QVERIFY(!logic || !logic->player());
}

void TestLiveScreens::streamThatFailsStaysSelectedWithoutPicture()
{
    openChannels(QStringLiteral("News"));
    LogCapture log;
    chooseByClick(QStringLiteral("Offline Channel"));
    QTRY_VERIFY_WITH_TIMEOUT(!log.lines().filter(QRegularExpression(u"^error: "_qs)).isEmpty(),
                             15000);
    LiveChannelsScreenLogic *logic = channelsLogic();
    QVERIFY(!logic->player());
    QCOMPARE(logic->currentStreamId(), QStringLiteral("104"));
    QVERIFY(tile(QStringLiteral("Offline Channel"))->property("selected").toBool());
    QVERIFY(!log.anyLineContains(m_provider.password()));
}

void TestLiveScreens::favouriteHeartFollowsTheCubit()
{
    openChannels(QStringLiteral("News"));
    QVERIFY(!isShown(shown(QStringLiteral("favoriteButton"))));
    chooseByClick(QStringLiteral("Euro Info 24"));
    QVERIFY(waitForPlaying(QStringLiteral("102")));
    QQuickItem *heart = shown(QStringLiteral("favoriteButton"));
    QVERIFY(isShown(heart));
    FavoritesCubit &favorites = StateHolders::instance().favoritesCubit();
    QVERIFY(!favorites.isFavoriteLive(QStringLiteral("102")));
    QVERIFY(heart->property("regular").toBool());
    m_app->click(heart);
    QTRY_VERIFY(favorites.isFavoriteLive(QStringLiteral("102")));
    QTRY_VERIFY(!heart->property("regular").toBool());
    m_app->click(heart);
    QTRY_VERIFY(!favorites.isFavoriteLive(QStringLiteral("102")));
    QTRY_VERIFY(heart->property("regular").toBool());
}

void TestLiveScreens::guideShowsOnAirInRedAndAccents()
{
    openChannels(QStringLiteral("News"));
    QVERIFY(m_provider.clearRequests());
    QVERIFY(!isShown(shown(QStringLiteral("guideArea"))));
    chooseByClick(QStringLiteral("Lumaro News"));
    QVERIFY(waitForPlaying(QStringLiteral("101")));
    QTRY_COMPARE(AppWindow::visibleItems(screen(), QStringLiteral("epgHeading")).size(), 4);
    const QList<QQuickItem *> headings =
        AppWindow::visibleItems(screen(), QStringLiteral("epgHeading"));
    QStringList red;
    QStringList texts;
    for (QQuickItem *heading : headings) {
        texts.append(heading->property("text").toString());
        if (heading->property("color").value<QColor>() == QColor(0xCA, 0x17, 0x17))
            red.append(texts.last());
    }
    QCOMPARE(red.size(), 1);
    QCOMPARE(red.constFirst(), texts.at(1));
    QVERIFY2(texts.join(QLatin1Char('\n')).contains(QRegularExpression(u"[éßèñ]"_qs)),
             qPrintable(texts.join(QLatin1Char('\n'))));
    // Twelve-hour times: "3:30 PM - 4:00 PM - title".
    const QRegularExpression heading(
        QStringLiteral("^(1[0-2]|[1-9]):\\d\\d [AP]M - (1[0-2]|[1-9]):\\d\\d [AP]M - "));
    QVERIFY2(texts.at(0).contains(heading), qPrintable(texts.at(0)));
}

void TestLiveScreens::guideFailureAndStaleAnswer()
{
    openChannels(QStringLiteral("News"));
    QVERIFY(m_provider.setFault(QStringLiteral("status:500@get_short_epg")));
    chooseByClick(QStringLiteral("Lumaro News"));
    QVERIFY(waitForPlaying(QStringLiteral("101")));
    QTRY_VERIFY(isShown(shown(QStringLiteral("epgPanel"))));
    QVERIFY(!isShown(shown(QStringLiteral("epgLoading"))));
    QVERIFY(AppWindow::visibleItems(screen(), QStringLiteral("epgHeading")).isEmpty());

    // A slow answer for the first channel arrives after the second's.
    QVERIFY(m_provider.setSlowSeconds(1.5));
    QVERIFY(m_provider.setFault(QStringLiteral("slow@get_short_epg")));
    LogCapture log;
    chooseByClick(QStringLiteral("Euro Info 24"));
    QVERIFY(waitForPlaying(QStringLiteral("102")));
    QVERIFY(isShown(shown(QStringLiteral("epgLoading"))));
    QVERIFY(m_provider.clearFaults());
    // A whole redraw (the banner closing) asks again, answered at once.
    m_app->click(AppWindow::visibleItems(shown(QStringLiteral("channelsBanner")),
                                         QStringLiteral("bannerClose"))
                     .value(0));
    QTRY_COMPARE(AppWindow::visibleItems(screen(), QStringLiteral("epgHeading")).size(), 4);
    const QString shown = AppWindow::visibleItems(screen(), QStringLiteral("epgHeading"))
                              .constFirst()
                              ->property("text")
                              .toString();
    // Once the slow answer has been read too, the panel still shows the newer one.
    const auto answersRead = [&log] {
        return log.lines().filter(QRegularExpression(u"^EPG length: "_qs)).size();
    };
    QTRY_COMPARE_WITH_TIMEOUT(answersRead(), 2, 10'000);
    QCOMPARE(AppWindow::visibleItems(screen(), QStringLiteral("epgHeading")).size(), 4);
    QCOMPARE(AppWindow::visibleItems(screen(), QStringLiteral("epgHeading"))
                 .constFirst()
                 ->property("text"),
             shown);
}

// Titles and descriptions of 100 000 characters without a blank are shown
// cut; the guide and the channel list end above the banner, and at the bottom
// once it is closed.
void TestLiveScreens::guideCutsLongTextsAndEndsAboveTheBanner()
{
    QVERIFY(m_provider.setFault(QStringLiteral("long-texts@get_short_epg")));
    const auto clear = qScopeGuard([this] { QVERIFY(m_provider.clearFaults()); });
    openChannels(QStringLiteral("News"));
    chooseByClick(QStringLiteral("Lumaro News"));
    QVERIFY(waitForPlaying(QStringLiteral("101")));
    QTRY_VERIFY(!AppWindow::visibleItems(screen(), QStringLiteral("epgHeading")).isEmpty());
    const QString heading = AppWindow::visibleItems(screen(), QStringLiteral("epgHeading"))
                                .constFirst()
                                ->property("text")
                                .toString();
    QVERIFY2(heading.endsWith(QString(kShownLineBytes, u'T') + u"…"_qs),
             qPrintable(heading.left(40)));
    QCOMPARE(AppWindow::visibleItems(screen(), QStringLiteral("epgDescription"))
                 .constFirst()
                 ->property("text"),
             QString(kShownParagraphBytes, u'd') + u"…"_qs);

    QQuickItem *guide = shown(QStringLiteral("guideArea"));
    QQuickItem *banner = shown(QStringLiteral("channelsBanner"));
    QVERIFY(guide && banner);
    QTRY_VERIFY(banner->property("showsPicture").toBool());
    const auto bottomOf = [](QQuickItem *item) {
        return item->mapToScene(QPointF(0, item->height())).y();
    };
    QQuickItem *list = shown(QStringLiteral("channelsGrid"));
    QVERIFY(list);
    const qreal bannerTop = banner->mapToScene(QPointF(0, 0)).y();
    QVERIFY2(bottomOf(guide) <= bannerTop, qPrintable(QString::number(bottomOf(guide))));
    QVERIFY2(bottomOf(list) <= bannerTop, qPrintable(QString::number(bottomOf(list))));
    m_app->click(AppWindow::visibleItems(banner, QStringLiteral("bannerClose")).value(0));
    QTRY_COMPARE(bottomOf(guide), bottomOf(screen()));
    QTRY_COMPARE(bottomOf(list), bottomOf(screen()));
}

void TestLiveScreens::searchOverABigListKeepsTheFieldFocused()
{
    openChannels(QStringLiteral("Bulk Live (20000)"));
    auto *channels = screen()->property("channels").value<SearchFilter *>();
    QVERIFY(channels);
    QCOMPARE(channels->rowCount(), 20'000);
    m_app->click(shown(QStringLiteral("searchOpen")));
    QQuickItem *field = shown(QStringLiteral("searchField"));
    m_app->click(field);
    QVERIFY(field->hasActiveFocus());
    m_app->type(QStringLiteral("Channel 19"));
    QCOMPARE(channels->rowCount(), 1 + 10 + 100 + 1000);
    QVERIFY2(field->hasActiveFocus(), "typing keeps the focus in the field");
    m_app->key(Qt::Key_Backspace);
    QCOMPARE(channels->rowCount(), 1 + 10 + 100 + 1000 + 10'000);
    QVERIFY(field->hasActiveFocus());
    m_app->click(shown(QStringLiteral("searchClose")));
    QCOMPARE(channels->rowCount(), 20'000);
}

// A provider that never sends the list: the loading ends at the list's
// deadline with its log line, the screen stays usable and back leaves it.
void TestLiveScreens::stalledChannelListEndsAtItsDeadline()
{
    QVERIFY(m_provider.setSlowSeconds(40));
    QVERIFY(m_provider.setFault(QStringLiteral("slow@get_live_streams")));
    LogCapture log;
    openLiveCategories();
    m_app->click(tile(QStringLiteral("News")));
    QVERIFY(m_app->waitForScreen(QStringLiteral("LiveChannelsScreen")));
    QVERIFY(isShown(shown(QStringLiteral("channelsLoading"))));

    QTRY_VERIFY_WITH_TIMEOUT(!isShown(shown(QStringLiteral("channelsLoading"))), 15'000);
    const QStringList failures = log.lines().filter(QStringLiteral("Error Channel "));
    QCOMPARE(failures.size(), 1);
    QVERIFY2(failures[0].contains(QLatin1String("no data received in time")),
             qPrintable(failures[0]));
    m_app->key(Qt::Key_Escape);
    QVERIFY(m_app->waitForScreen(QStringLiteral("LiveCategoriesScreen")));
}

// A channel name of a million characters without a blank shows cut on its
// tile and in the zap information.
void TestLiveScreens::longChannelNameShownCut()
{
    QVERIFY(m_provider.setFault(QStringLiteral("long-texts@get_live_streams")));
    const auto clear = qScopeGuard([this] { QVERIFY(m_provider.clearFaults()); });
    const QString name = DemoProvider::longTextsName(u"Lumaro News"_qs);
    const QString shownName = name.left(qsizetype(kShownLineBytes)) + u"…"_qs;
    openChannels(QStringLiteral("News"));
    QCOMPARE(tile(name)->property("title").toString(), shownName);
    playFullSize(name, QStringLiteral("101"));
    m_app->key(Qt::Key_PageDown);
    QVERIFY(waitForPlaying(QStringLiteral("102")));
    m_app->key(Qt::Key_PageUp);
    QCOMPARE(zapTitle(), u"1  "_qs + shownName);
    QVERIFY(waitForPlaying(QStringLiteral("101")));
}

void TestLiveScreens::playFullSize(const QString &title, const QString &streamId)
{
    chooseByClick(title);
    QVERIFY(waitForPlaying(streamId));
    chooseByClick(title);
    QTRY_VERIFY(StateHolders::instance().videoCubit().fullStream());
}

QString TestLiveScreens::zapTitle() const
{
    QQuickItem *box = shown(QStringLiteral("zapInfo"));
    return box ? AppWindow::findIn(box, QStringLiteral("zapTitle"))->property("text").toString()
               : QString();
}

// Full size, the keys walk the list as shown (search applied), wrap at its
// ends, go back to the channel watched before and reach a channel by number;
// each change names the channel, with the programme on air where known.
void TestLiveScreens::zappingThroughAFilteredListByKeys()
{
    openChannels(QStringLiteral("Sports"));
    // "o": Sport Arena 1 (number 5) and Tennis Court (7); Fußball TV (6) is not shown.
    m_app->click(shown(QStringLiteral("searchOpen")));
    m_app->click(shown(QStringLiteral("searchField")));
    m_app->type(QStringLiteral("o"));
    QCOMPARE(channelsLogic()->shownChannels()->rowCount(), 2);
    playFullSize(QStringLiteral("Sport Arena 1"), QStringLiteral("201"));
    QCOMPARE(zapTitle(), QString());

    m_app->key(Qt::Key_PageDown);
    QCOMPARE(zapTitle(), QStringLiteral("7  Tennis Court"));
    QVERIFY(waitForPlaying(QStringLiteral("203")));
    QVERIFY(StateHolders::instance().videoCubit().fullStream());
    // A zap leaves the controls hidden: Down zaps on, past the end to the first.
    QTRY_VERIFY(!isShown(shown(QStringLiteral("streamPlayPause"))));
    m_app->key(Qt::Key_Down);
    QCOMPARE(zapTitle(), QStringLiteral("5  Sport Arena 1"));
    QVERIFY(waitForPlaying(QStringLiteral("201")));
    QTRY_VERIFY(!shown(QStringLiteral("zapOnAir"))->property("text").toString().isEmpty());
    // A remote's key without a text, which QTest's keyClick cannot send.
    QTest::sendKeyEvent(QTest::Click, m_app->window(), Qt::Key_ChannelUp, QString(), {});
    QCOMPARE(zapTitle(), QStringLiteral("7  Tennis Court"));
    QVERIFY(waitForPlaying(QStringLiteral("203")));
    m_app->key(Qt::Key_Backspace);
    QCOMPARE(zapTitle(), QStringLiteral("5  Sport Arena 1"));
    QVERIFY(waitForPlaying(QStringLiteral("201")));
    m_app->key(Qt::Key_Backspace);
    QVERIFY(waitForPlaying(QStringLiteral("203")));

    // Numbers: 6 is not in the list as shown, and says so; 0 and 5 make 5.
    LogCapture log;
    m_app->key(Qt::Key_6);
    QCOMPARE(zapTitle(), QStringLiteral("6-"));
    QTRY_COMPARE_WITH_TIMEOUT(zapTitle(), QStringLiteral("No channel 6"), 3000);
    m_app->key(Qt::Key_0);
    m_app->key(Qt::Key_5);
    QCOMPARE(zapTitle(), QStringLiteral("05-"));
    QVERIFY(waitForPlaying(QStringLiteral("201")));
    QCOMPARE(log.lines().count(QStringLiteral("Play new Stream")), 1);
    QCOMPARE(zapTitle(), QStringLiteral("5  Sport Arena 1"));
    // The box goes after 3 s.
    QTRY_COMPARE_WITH_TIMEOUT(zapTitle(), QString(), 4000);

    // Left brings the controls back; Up and Down then move between them.
    m_app->key(Qt::Key_Left);
    QTRY_VERIFY(isShown(shown(QStringLiteral("streamPlayPause"))));
    QCOMPARE(m_app->focusedItem()->objectName(), QStringLiteral("streamPlayPause"));
    m_app->key(Qt::Key_Up);
    QCOMPARE(m_app->focusedItem()->objectName(), QStringLiteral("streamClose"));
    QCOMPARE(channelsLogic()->selectedStreamId(), QStringLiteral("201"));
    m_app->key(Qt::Key_PageDown);
    QVERIFY(waitForPlaying(QStringLiteral("203")));
    QCOMPARE(log.lines().count(QStringLiteral("Play new Stream")), 2);
}

// "All channels" comes first: the whole section, asked for without a
// category, with the channels that no category holds.
void TestLiveScreens::allChannelsHoldsChannelsWithoutCategory()
{
    openLiveCategories();
    QTRY_COMPARE(m_app->focusedItem()->property("title").toString(), u"All channels"_qs);
    QVERIFY(m_provider.clearRequests());
    m_app->key(Qt::Key_Select);
    QVERIFY(m_app->waitForScreen(QStringLiteral("LiveChannelsScreen")));
    QTRY_COMPARE(StateHolders::instance().channelsBloc().kind(), ChannelsBloc::LiveSuccess);
    const QStringList lists = m_provider.requests().filter(QStringLiteral("get_live_streams"));
    QCOMPARE(lists.size(), 1);
    QVERIFY2(!lists.constFirst().contains(QStringLiteral("category_id")),
             qPrintable(lists.constFirst()));
    QTRY_COMPARE(shown(QStringLiteral("channelsGrid"))->property("count").toInt(), 13 + 20'000);
    QVERIFY(tile(QStringLiteral("Open Air")));
}

namespace {

bool inView(const QQuickItem *view, const QQuickItem *item)
{
    const QRectF shown = view->mapRectToScene(QRectF(0, 0, view->width(), view->height()));
    return item &&
           shown.contains(item->mapRectToScene(QRectF(0, 0, item->width(), item->height())));
}

} // namespace

// Page Up and Down move the focus a screenful through 20 000 channels, Home
// and End to the first and the last, the focused tile always in view.
void TestLiveScreens::bigListCrossedByPageKeys()
{
    openChannels(QStringLiteral("Bulk Live (20000)"));
    QQuickItem *grid = shown(QStringLiteral("channelsGrid"));
    QTRY_COMPARE(m_app->focusedItem()->property("title").toString(), u"Bulk Channel 1"_qs);
    const auto current = [grid] { return grid->property("currentIndex").toInt(); };

    m_app->key(Qt::Key_PageDown);
    const int page = current();
    // More than a row: a screenful, every tile of it in view before.
    QVERIFY2(page > 2, qPrintable(QString::number(page)));
    QTRY_VERIFY(inView(grid, m_app->focusedItem()));
    m_app->key(Qt::Key_PageDown);
    QCOMPARE(current(), 2 * page);
    m_app->key(Qt::Key_PageUp);
    QCOMPARE(current(), page);
    m_app->key(Qt::Key_End);
    QTRY_COMPARE(m_app->focusedItem()->property("title").toString(), u"Bulk Channel 20000"_qs);
    QTRY_VERIFY(inView(grid, m_app->focusedItem()));
    m_app->key(Qt::Key_PageDown);
    QCOMPARE(current(), 19'999);
    m_app->key(Qt::Key_Home);
    QTRY_COMPARE(m_app->focusedItem()->property("title").toString(), u"Bulk Channel 1"_qs);
    QTRY_VERIFY(inView(grid, m_app->focusedItem()));
    QCOMPARE(m_app->qmlWarnings(), QStringList());
}

// A number typed in the list (not full size) moves the focus to its channel,
// however far; one that no channel has is named as missing for 2 s.
void TestLiveScreens::channelNumberTypedInTheList()
{
    openChannels(QStringLiteral("Bulk Live (20000)"));
    QQuickItem *grid = shown(QStringLiteral("channelsGrid"));
    QTRY_COMPARE(m_app->focusedItem()->property("title").toString(), u"Bulk Channel 1"_qs);
    // The bulk channels follow the demo's 13 others in numbering.
    for (const Qt::Key digit : {Qt::Key_1, Qt::Key_5, Qt::Key_0, Qt::Key_1, Qt::Key_3})
        m_app->key(digit);
    QCOMPARE(zapTitle(), QStringLiteral("15013-"));
    QTRY_COMPARE_WITH_TIMEOUT(m_app->focusedItem()->property("title").toString(),
                              u"Bulk Channel 15000"_qs, 3000);
    QTRY_VERIFY(inView(grid, m_app->focusedItem()));
    QCOMPARE(zapTitle(), QString());
    QVERIFY(!channelsLogic()->hasSelection());

    m_app->key(Qt::Key_9);
    QTRY_COMPARE_WITH_TIMEOUT(zapTitle(), QStringLiteral("No channel 9"), 3000);
    QCOMPARE(m_app->focusedItem()->property("title").toString(), u"Bulk Channel 15000"_qs);
    QTRY_COMPARE_WITH_TIMEOUT(zapTitle(), QString(), 3000);
}

// Back from full size, the list shows the channel zapped to, and has the
// focus on it, however far it lies from the one chosen there.
void TestLiveScreens::leavingFullSizeShowsTheZappedChannel()
{
    openChannels(QStringLiteral("Bulk Live (20000)"));
    playFullSize(QStringLiteral("Bulk Channel 1"), QStringLiteral("100000"));
    m_app->key(Qt::Key_PageUp);
    QVERIFY(waitForPlaying(QStringLiteral("119999")));
    m_app->key(Qt::Key_Escape);
    QTRY_VERIFY(!StateHolders::instance().videoCubit().fullStream());
    QTRY_COMPARE(m_app->focusedItem()->property("title").toString(), u"Bulk Channel 20000"_qs);
    QQuickItem *grid = shown(QStringLiteral("channelsGrid"));
    const QRectF view = grid->mapRectToScene(QRectF(0, 0, grid->width(), grid->height()));
    QQuickItem *focused = m_app->focusedItem();
    QTRY_VERIFY(
        view.contains(focused->mapRectToScene(QRectF(0, 0, focused->width(), focused->height()))));
    QVERIFY(focused->property("selected").toBool());
}

namespace {

using namespace std::chrono_literals;

// Quick enough to reach the limit within a test.
const ReconnectSchedule kQuickSchedule{.first = {200ms, 400ms}, .then = 500ms, .limit = 3s};

} // namespace

// A cut of the stream while it plays full size: "Reconnecting…" over the
// last picture, then the picture plays on without a key pressed.
void TestLiveScreens::brokenStreamComesBackByItself()
{
    openChannels(QStringLiteral("News"));
    QVERIFY(m_provider.setFault(QStringLiteral("paced@media")));
    playFullSize(QStringLiteral("Lumaro News"), QStringLiteral("101"));
    PlayerSession *session = channelsLogic()->session();
    QPointer<MediaPlayer> player = channelsLogic()->player();
    QVERIFY(m_provider.setFaults({QStringLiteral("paced@media"), QStringLiteral("drop@media")}));
    QTRY_VERIFY_WITH_TIMEOUT(isShown(shown(QStringLiteral("streamReconnecting"))), 20'000);
    QVERIFY(isShown(shown(QStringLiteral("streamPicture"))));
    QTest::qWait(2000);
    QVERIFY(m_provider.clearFaults());
    QTRY_VERIFY_WITH_TIMEOUT(!session->reconnecting(), 20'000);
    QVERIFY(!isShown(shown(QStringLiteral("streamReconnecting"))));
    QCOMPARE(channelsLogic()->player(), player.data());
    QTRY_VERIFY(player->playing());
    const qint64 back = player->positionUs();
    QTRY_VERIFY_WITH_TIMEOUT(player->positionUs() >= back + 1'000'000, 5000);
    QVERIFY(StateHolders::instance().videoCubit().fullStream());
}

// With the stream away for good, the attempts end in the channel's
// cannot-play state; a channel changed meanwhile ends them at once.
void TestLiveScreens::reconnectingEndsAtTheLimitOrAtAChange()
{
    const QStringList paced{QStringLiteral("paced@media")};
    const QStringList cut{QStringLiteral("paced@media"), QStringLiteral("drop@media")};
    openChannels(QStringLiteral("News"));
    QVERIFY(m_provider.setFaults(paced));
    playFullSize(QStringLiteral("Lumaro News"), QStringLiteral("101"));
    channelsLogic()->session()->setReconnectSchedule(kQuickSchedule);
    LogCapture log;
    QVERIFY(m_provider.setFaults(cut));
    QTRY_VERIFY_WITH_TIMEOUT(isShown(shown(QStringLiteral("streamReconnecting"))), 20'000);
    QTRY_VERIFY_WITH_TIMEOUT(isShown(shown(QStringLiteral("streamUnavailable"))), 10'000);
    QVERIFY(!isShown(shown(QStringLiteral("streamReconnecting"))));
    QVERIFY(!log.lines().filter(QRegularExpression(u"^error: "_qs)).isEmpty());
    QVERIFY(!log.anyLineContains(m_provider.password()));

    QVERIFY(m_provider.setFaults(paced));
    m_app->key(Qt::Key_PageDown);
    QVERIFY(waitForPlaying(QStringLiteral("102")));
    channelsLogic()->session()->setReconnectSchedule(ReconnectSchedule{});
    QVERIFY(m_provider.setFaults(cut));
    QTRY_VERIFY_WITH_TIMEOUT(channelsLogic()->session()->reconnecting(), 20'000);
    QVERIFY(m_provider.setFaults(paced));
    QVERIFY(m_provider.clearRequests());
    m_app->key(Qt::Key_PageUp);
    QVERIFY(waitForPlaying(QStringLiteral("101")));
    QTest::qWait(1500);
    QCOMPARE(m_provider.requests().filter(QStringLiteral("/102")), QStringList());
}

// The channel with two sound tracks: the track button lists them, and the
// one chosen by keys is the one libmpv plays.
void TestLiveScreens::soundTrackChosenByKeys()
{
    openChannels(QStringLiteral("Cinéma"));
    playFullSize(QStringLiteral("Ciné Duo"), QStringLiteral("403"));
    QTRY_VERIFY(isShown(shown(QStringLiteral("trackChoice"))));
    const auto selectedAudio = [this] {
        for (const MediaPlayer::Track &track : channelsLogic()->player()->tracks())
            if (track.kind == MediaPlayer::Track::Kind::Audio && track.selected)
                return track.language;
        return QString();
    };
    QCOMPARE(selectedAudio(), QStringLiteral("eng"));
    QCOMPARE(m_app->focusedItem()->objectName(), QStringLiteral("streamPlayPause"));
    for (int step = 0; step < 3 && m_app->focusedItem()->objectName() != "trackChoice"; ++step)
        m_app->key(step == 0 ? Qt::Key_Up : Qt::Key_Left);
    QCOMPARE(m_app->focusedItem()->objectName(), QStringLiteral("trackChoice"));
    m_app->key(Qt::Key_Select);
    QTRY_COMPARE(m_app->focusedItem()->objectName(), QStringLiteral("audioTrack"));
    QCOMPARE(m_app->focusedItem()->property("text").toString(), QStringLiteral("eng · English"));
    QCOMPARE(unseenFocus(*m_app), QString());
    m_app->key(Qt::Key_Down);
    QCOMPARE(m_app->focusedItem()->property("text").toString(), u"fra · Français"_qs);
    m_app->key(Qt::Key_Select);
    QTRY_COMPARE(selectedAudio(), QStringLiteral("fra"));
    QTRY_VERIFY(!isShown(shown(QStringLiteral("trackList"))));
    QVERIFY(channelsLogic()->player()->playing());
}

QTEST_MAIN(TestLiveScreens)
#include "test_live_screens.moc"
