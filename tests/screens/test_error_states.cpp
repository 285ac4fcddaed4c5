#include "app/state_holders.h"
#include "logic/blocs/auth/auth_bloc.h"
#include "logic/blocs/categories/caty_bloc.h"
#include "logic/blocs/categories/channels/channels_bloc.h"
#include "logic/blocs/categories/live_caty/live_caty_bloc.h"
#include "logic/blocs/categories/movie_caty/movie_caty_bloc.h"
#include "logic/blocs/categories/series_caty/series_caty_bloc.h"
#include "logic/models/record_list_model.h"
#include "logic/models/search_filter.h"
#include "platform/media_engine.h"
#include "platform/media_player.h"
#include "presentation/screens/live/live_channels_screen_logic.h"
#include "support/app_window.h"
#include "support/demo_provider.h"

#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(LumaroPlugin)

using namespace std::chrono_literals;

namespace {

bool isInside(const QQuickItem *item, const QQuickItem *ancestor)
{
    for (; item; item = item->parentItem())
        if (item == ancestor)
            return true;
    return false;
}

} // namespace

// The error and empty states as a user meets them: each screen against the
// demo provider's faults, driven by keys in the application's window.
class TestErrorStates : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void logoThatFailsShowsThePlaceholderQuietly();
    void categoryListFailureRetries_data();
    void categoryListFailureRetries();
    void channelListFailureRetries();
    void emptyCategorySaysSo_data();
    void emptyCategorySaysSo();
    void searchWithoutMatchIsNoEmptyCategory();
    void channelThatCannotBeOpenedSaysSo();
    void channelWithoutGuideSaysSo_data();
    void channelWithoutGuideSaysSo();

private:
    [[nodiscard]] QQuickItem *screen() const { return m_app->currentScreen(); }
    [[nodiscard]] QQuickItem *shown(const QString &name) const
    {
        return AppWindow::visibleItems(screen(), name).value(0);
    }
    [[nodiscard]] QString focusedName() const
    {
        QQuickItem *focused = m_app->focusedItem();
        return focused ? focused->objectName() : QString();
    }
    [[nodiscard]] QString focusedTitle() const
    {
        QQuickItem *focused = m_app->focusedItem();
        return focused ? focused->property("title").toString() : QString();
    }
    // The tile of that title in the current screen's grid, scrolled into view.
    [[nodiscard]] QQuickItem *tile(const QString &title) const;
    // Opens the live categories, loaded, with their first tile focused.
    void openLiveCategories();
    // Opens a live category by keys from the live category screen.
    void openCategoryByKeys(const QString &name);
    [[nodiscard]] LiveChannelsScreenLogic *channelsLogic() const
    {
        return screen() ? screen()->findChild<LiveChannelsScreenLogic *>() : nullptr;
    }

    // The picture cache of this run alone: a logo cached before is no failure.
    QTemporaryDir m_cache;
    DemoProvider m_provider;
    std::unique_ptr<AppWindow> m_app;
};

void TestErrorStates::initTestCase()
{
    MediaEngine::instance().setDefaultOptions(MediaPlayerOptions{.ytdl = false, .audio = false});
    QVERIFY(m_provider.isRunning());
    QVERIFY(m_cache.isValid());
    qputenv("XDG_CACHE_HOME", m_cache.path().toUtf8());
    m_app = std::make_unique<AppWindow>(QSize(1280, 720), RequestDeadlines{3s, 30s});
    QVERIFY(m_app->isOpen());
    m_app->addStandInRoute(QStringLiteral("/home"), QStringLiteral("home"));
    m_app->clearAndOpen(QStringLiteral("/home"));
    QVERIFY(m_app->waitForScreen(QStringLiteral("home")));
    AuthBloc &auth = StateHolders::instance().authBloc();
    auth.registerUser(m_provider.username(), m_provider.password(), m_provider.baseUrl());
    QTRY_COMPARE_WITH_TIMEOUT(auth.kind(), AuthBloc::Success, 10000);
}

void TestErrorStates::init()
{
    m_app->clearAndOpen(QStringLiteral("/home"));
    QVERIFY(m_app->waitForScreen(QStringLiteral("home")));
    QVERIFY(m_provider.clearFaults());
}

void TestErrorStates::cleanup()
{
    m_app->clearAndOpen(QStringLiteral("/home"));
    QVERIFY(m_app->waitForScreen(QStringLiteral("home")));
    // Failed pictures and lists included: no QML warning at all.
    QCOMPARE(m_app->qmlWarnings(), QStringList());
}

QQuickItem *TestErrorStates::tile(const QString &title) const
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
        const QVariant name = record.value(QStringLiteral("name"));
        if ((name.isValid() ? name : record.value(QStringLiteral("category_name"))).toString() !=
            title)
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

void TestErrorStates::openLiveCategories()
{
    LiveCatyBloc &bloc = StateHolders::instance().liveCatyBloc();
    bloc.getCategories();
    QTRY_COMPARE(bloc.kind(), CatyBloc::Success);
    m_app->clearAndOpen(QStringLiteral("/categories-live"));
    QVERIFY(m_app->waitForScreen(QStringLiteral("LiveCategoriesScreen")));
    QTRY_COMPARE(focusedTitle(), QStringLiteral("All channels"));
}

void TestErrorStates::openCategoryByKeys(const QString &name)
{
    QQuickItem *category = tile(name);
    QVERIFY2(category, qPrintable(name));
    category->forceActiveFocus();
    m_app->key(Qt::Key_Select);
    QVERIFY(m_app->waitForScreen(QStringLiteral("LiveChannelsScreen")));
}

void TestErrorStates::categoryListFailureRetries_data()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("screenName");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("prefix");
    QTest::newRow("live, error page") << "/categories-live"
                                      << "LiveCategoriesScreen"
                                      << "status:500@get_live_categories"
                                      << "LiveCaty";
    QTest::newRow("movies, not JSON") << "/categories-movie"
                                      << "MovieCategoriesScreen"
                                      << "not-json@get_vod_categories"
                                      << "MovieCaty";
    QTest::newRow("series, no answer") << "/categories-series"
                                       << "SeriesCategoriesScreen"
                                       << "drop@get_series_categories"
                                       << "SeriesCaty";
}

// The list failed before the screen opened (as at start-up): the failure
// and a focused Retry show; select retries, fails again with the focus back
// on Retry, and once the fault is cleared loads the list.
void TestErrorStates::categoryListFailureRetries()
{
    QFETCH(QString, route);
    QFETCH(QString, screenName);
    QFETCH(QString, fault);
    QFETCH(QString, prefix);
    StateHolders &holders = StateHolders::instance();
    CatyBloc *bloc = prefix == u"LiveCaty"_qs    ? static_cast<CatyBloc *>(&holders.liveCatyBloc())
                     : prefix == u"MovieCaty"_qs ? static_cast<CatyBloc *>(&holders.movieCatyBloc())
                                                 : &holders.seriesCatyBloc();
    QVERIFY(m_provider.setFault(fault));
    bloc->getCategories();
    QTRY_COMPARE_WITH_TIMEOUT(bloc->kind(), CatyBloc::Failure, 10000);

    m_app->clearAndOpen(route);
    QVERIFY(m_app->waitForScreen(screenName));
    QVERIFY(shown(QStringLiteral("categoriesLoadFailure")));
    QVERIFY(!shown(QStringLiteral("categoriesFailed")));
    QVERIFY(!shown(QStringLiteral("categoriesGrid")));
    QTRY_COMPARE(focusedName(), QStringLiteral("retryButton"));

    // A dropped connection can fail again before the key press returns: the
    // states passed through are what shows that select retried.
    QList<CatyBloc::Kind> passedThrough;
    const QMetaObject::Connection watching =
        connect(bloc, &StateHolderBase::stateChanged, this,
                [&passedThrough, bloc] { passedThrough << bloc->kind(); });
    m_app->key(Qt::Key_Select);
    QTRY_COMPARE_WITH_TIMEOUT(passedThrough, QList({CatyBloc::Loading, CatyBloc::Failure}), 10000);
    disconnect(watching);
    QTRY_COMPARE(focusedName(), QStringLiteral("retryButton"));

    QVERIFY(m_provider.clearFaults());
    m_app->key(Qt::Key_Select);
    QTRY_COMPARE_WITH_TIMEOUT(bloc->kind(), CatyBloc::Success, 10000);
    QTRY_VERIFY(shown(QStringLiteral("categoriesGrid")) &&
                shown(QStringLiteral("categoriesGrid"))->property("count").toInt() > 0);
    QVERIFY(!shown(QStringLiteral("categoriesLoadFailure")));
    // The focus goes to the first category, from which the arrows go on.
    QTRY_VERIFY2(!focusedTitle().isEmpty(), qPrintable(focusedName()));
}

// A channel list that fails while its screen is open: Retry takes the focus;
// select loads the list once the fault is cleared.
void TestErrorStates::channelListFailureRetries()
{
    openLiveCategories();
    QVERIFY(m_provider.setFault(QStringLiteral("status:500@get_live_streams")));
    openCategoryByKeys(QStringLiteral("News"));
    ChannelsBloc &channels = StateHolders::instance().channelsBloc();
    QTRY_COMPARE_WITH_TIMEOUT(channels.kind(), ChannelsBloc::Failure, 10000);
    QVERIFY(shown(QStringLiteral("channelsLoadFailure")));
    QVERIFY(!shown(QStringLiteral("channelsFailed")));
    QVERIFY(!shown(QStringLiteral("channelsEmpty")));
    QTRY_COMPARE(focusedName(), QStringLiteral("retryButton"));

    QVERIFY(m_provider.clearFaults());
    QVERIFY(m_provider.clearRequests());
    m_app->key(Qt::Key_Select);
    QTRY_COMPARE_WITH_TIMEOUT(channels.kind(), ChannelsBloc::LiveSuccess, 10000);
    // The same category asked again.
    QCOMPARE(m_provider.requests().filter(QStringLiteral("category_id=1")).size(), 1);
    QTRY_COMPARE(focusedTitle(), QStringLiteral("Lumaro News"));
    QVERIFY(!shown(QStringLiteral("channelsLoadFailure")));
    m_app->key(Qt::Key_Select);
    QTRY_VERIFY(channelsLogic() && channelsLogic()->currentStreamId() == u"101"_qs);
}

void TestErrorStates::emptyCategorySaysSo_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("fault");
    QTest::newRow("category without channels") << "Empty Category" << QString();
    QTest::newRow("empty answer") << "News"
                                  << "empty-array@get_live_streams";
}

// An empty category says so, and the focus (with no channel to take it) is
// on the title bar, whose buttons the arrows and select work from.
void TestErrorStates::emptyCategorySaysSo()
{
    QFETCH(QString, category);
    QFETCH(QString, fault);
    openLiveCategories();
    if (!fault.isEmpty())
        QVERIFY(m_provider.setFault(fault));
    openCategoryByKeys(category);
    QTRY_COMPARE_WITH_TIMEOUT(StateHolders::instance().channelsBloc().kind(),
                              ChannelsBloc::LiveSuccess, 10000);
    QQuickItem *empty = shown(QStringLiteral("channelsEmpty"));
    QVERIFY(empty);
    QCOMPARE(empty->property("text").toString(), QStringLiteral("No channels in this category"));
    QVERIFY(!shown(QStringLiteral("channelsLoadFailure")));
    QVERIFY(!shown(QStringLiteral("channelsFailed")));
    QTRY_COMPARE(focusedName(), QStringLiteral("searchOpen"));
    QVERIFY(isInside(m_app->focusedItem(), shown(QStringLiteral("liveTitleBar"))));
    m_app->key(Qt::Key_Right);
    QCOMPARE(focusedName(), QStringLiteral("leaveButton"));
    m_app->key(Qt::Key_Select);
    QVERIFY(m_app->waitForScreen(QStringLiteral("LiveCategoriesScreen")));
}

// A search that matches nothing in a full category is not an empty category.
void TestErrorStates::searchWithoutMatchIsNoEmptyCategory()
{
    openLiveCategories();
    openCategoryByKeys(QStringLiteral("News"));
    QTRY_COMPARE_WITH_TIMEOUT(focusedTitle(), QStringLiteral("Lumaro News"), 10000);
    m_app->click(shown(QStringLiteral("searchOpen")));
    m_app->click(shown(QStringLiteral("searchField")));
    m_app->type(QStringLiteral("zzz"));
    QCOMPARE(m_app->currentScreen()->property("channels").value<SearchFilter *>()->rowCount(), 0);
    QVERIFY(!shown(QStringLiteral("channelsEmpty")));
    QVERIFY(shown(QStringLiteral("searchField"))->hasActiveFocus());
}

// A stream that cannot be opened says so over the player area; the next
// channel that plays takes the notice away.
void TestErrorStates::channelThatCannotBeOpenedSaysSo()
{
    openLiveCategories();
    openCategoryByKeys(QStringLiteral("News"));
    QTRY_COMPARE_WITH_TIMEOUT(focusedTitle(), QStringLiteral("Lumaro News"), 10000);
    QVERIFY(m_provider.setFault(QStringLiteral("drop@media")));
    m_app->key(Qt::Key_Select);
    QTRY_VERIFY_WITH_TIMEOUT(shown(QStringLiteral("streamUnavailable")), 15000);
    QQuickItem *notice = shown(QStringLiteral("streamUnavailable"));
    QCOMPARE(notice->property("text").toString(),
             QStringLiteral("This channel is not available right now"));
    QQuickItem *playerArea = shown(QStringLiteral("playerArea"));
    QVERIFY(isInside(notice, playerArea));
    // Nothing under the notice: not the banner, nor its close button.
    QVERIFY(!shown(QStringLiteral("streamBanner")));
    QCOMPARE(focusedTitle(), QStringLiteral("Lumaro News"));

    QVERIFY(m_provider.clearFaults());
    m_app->key(Qt::Key_Down);
    QCOMPARE(focusedTitle(), QStringLiteral("Euro Info 24"));
    m_app->key(Qt::Key_Select);
    QTRY_VERIFY_WITH_TIMEOUT(channelsLogic()->currentStreamId() == u"102"_qs &&
                                 channelsLogic()->player() && channelsLogic()->player()->playing(),
                             15000);
    QVERIFY(!shown(QStringLiteral("streamUnavailable")));
}

void TestErrorStates::channelWithoutGuideSaysSo_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("channel");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("withGuide");
    QTest::newRow("channel without guide") << "Sports"
                                           << "Tennis Court" << QString() << "Fußball TV";
    QTest::newRow("empty guide answer") << "News"
                                        << "Lumaro News"
                                        << "empty-array@get_short_epg"
                                        << "Euro Info 24";
}

void TestErrorStates::channelWithoutGuideSaysSo()
{
    QFETCH(QString, category);
    QFETCH(QString, channel);
    QFETCH(QString, fault);
    QFETCH(QString, withGuide);
    openLiveCategories();
    openCategoryByKeys(category);
    QTRY_VERIFY_WITH_TIMEOUT(tile(channel), 10000);
    if (!fault.isEmpty())
        QVERIFY(m_provider.setFault(fault));
    tile(channel)->forceActiveFocus();
    m_app->key(Qt::Key_Select);
    QTRY_VERIFY_WITH_TIMEOUT(shown(QStringLiteral("epgPanel")), 15000);
    QQuickItem *empty = shown(QStringLiteral("epgEmpty"));
    QVERIFY(empty);
    QCOMPARE(empty->property("text").toString(), QStringLiteral("No programme information"));
    QVERIFY(AppWindow::visibleItems(screen(), QStringLiteral("epgHeading")).isEmpty());

    // A guide that has entries shows them, not the notice.
    QVERIFY(m_provider.clearFaults());
    tile(withGuide)->forceActiveFocus();
    m_app->key(Qt::Key_Select);
    QTRY_VERIFY_WITH_TIMEOUT(
        !AppWindow::visibleItems(screen(), QStringLiteral("epgHeading")).isEmpty(), 15000);
    QVERIFY(!shown(QStringLiteral("epgEmpty")));
}

// Logos whose host drops the connection: every tile shows its placeholder
// and no QML warning is written (cleanup checks it).
void TestErrorStates::logoThatFailsShowsThePlaceholderQuietly()
{
    openLiveCategories();
    QVERIFY(m_provider.setFault(QStringLiteral("drop@media")));
    QVERIFY(m_provider.clearRequests());
    openCategoryByKeys(QStringLiteral("Kids & Family"));
    QTRY_VERIFY_WITH_TIMEOUT(tile(QStringLiteral("Niños TV")), 10000);
    const QList<QQuickItem *> tiles = {tile(QStringLiteral("Cartoon Corner")),
                                       tile(QStringLiteral("Niños TV"))};
    for (QQuickItem *channelTile : tiles) {
        QQuickItem *logo = AppWindow::findIn(channelTile, QStringLiteral("tileLogo"));
        // The load has ended (a failed one as an empty picture).
        QTRY_COMPARE_WITH_TIMEOUT(logo->property("status").toInt(), 1 /* Image.Ready */, 30000);
        QVERIFY(!logo->property("loaded").toBool());
        QVERIFY(!logo->isVisible());
        QVERIFY(AppWindow::findIn(channelTile, QStringLiteral("tileIcon"))->isVisible());
    }
    // The logos were asked for and dropped, not skipped. (A request queued
    // behind a dropped one on the same connection may fail without being sent.)
    QVERIFY(!m_provider.requests().filter(QStringLiteral("/images/logo-")).isEmpty());
}

QTEST_MAIN(TestErrorStates)
#include "test_error_states.moc"
