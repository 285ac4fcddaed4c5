#include "app/state_holders.h"
#include "logic/blocs/auth/auth_bloc.h"
#include "logic/blocs/categories/channels/channels_bloc.h"
#include "logic/blocs/categories/movie_caty/movie_caty_bloc.h"
#include "logic/blocs/categories/series_caty/series_caty_bloc.h"
#include "logic/models/record_handle.h"
#include "logic/models/search_filter.h"
#include "support/app_window.h"
#include "support/demo_provider.h"
#include "support/focus_walk.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(LumaroPlugin)

namespace {

// The first visible item under root whose objectName is name.
QQuickItem *visibleItem(QQuickItem *root, const QString &name)
{
    // isVisible() also takes the ancestors into account, so a hidden branch is given up at its
    // top. A null root is accepted and gives nullptr.
    if (!root || !root->isVisible())
        return nullptr;
    if (root->objectName() == name)
        return root;
    // Goes depth first in child order: a match deep inside an early child comes before a direct
    // child that follows it.
    for (QQuickItem *child : root->childItems())
        if (QQuickItem *found = visibleItem(child, name))
            return found;
    return nullptr;
}

// Reads through the filter, so the names come in the order and number of the filtered rows, and a
// search without matches gives an empty list.
QStringList shownNames(const SearchFilter &model)
{
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row)
        names << model.record(row).value(QStringLiteral("name")).toString();
    return names;
}

} // namespace

// The movie and series poster grids, opened from their category screens and
// driven by keys against the demo provider.
class TestMovieGrids : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void searchKeepsTheProviderOrder_data();
    void searchKeepsTheProviderOrder();
    void seriesGridNeverShowsTheMovies();
    void posterByKeysOpensItsSourceRecord();
    void doubleSelectPushesOneDetailsScreen();
    void backToTopWatchesTheTitleBar();
    void gridCrossedByKeysToBackToTop();
    void closedBannerStaysClosed();
    void missingPostersShowThePlaceholder();
    void everyStopSeenByKeys();

private:
    [[nodiscard]] QQuickItem *shown(const QString &name) const
    {
        // Searches from the current screen only, so an item with the same name on a screen
        // underneath is not found.
        return visibleItem(m_app->currentScreen(), name);
    }
    // The grid screen's own search over the holder's list.
    [[nodiscard]] SearchFilter &channels() const
    {
        // Read from the current screen on each call, because another grid screen has its own
        // filter. The reference should not be kept across a change of screen.
        auto *shown = m_app->currentScreen()->property("channels").value<SearchFilter *>();
        Q_ASSERT(shown);
        return *shown;
    }
    // The category screen of "/categories-movie" or "/categories-series" on
    // top of home, its categories shown.
    void openCategories(const QString &route, const QString &screen);
    // A grid pushed with that category id, its list of count rows shown (-1:
    // any, once the list is in).
    void openGrid(const QString &route, const QString &screen, const QString &categoryId,
                  int count);
    // Opens the title bar's search field by keys and types into it.
    void searchByKeys(const QString &text);
    [[nodiscard]] QQuickItem *cell(int row) const;
    // Where the title bar sits below the banner, once the banner shows its
    // picture and the grid has laid its header out again for it; -1 where it
    // never does.
    [[nodiscard]] qreal barTopBelowBanner() const;

    // The options are filled in by a lambda that is called on the spot, as the provider is built
    // together with the test object. The size of 200 is the number of movies in category 91.
    // Declared before m_app, the provider is destroyed after the window that talks to it.
    DemoProvider m_provider{[] {
        DemoProvider::Options options;
        options.username = QStringLiteral("demo");
        options.password = QStringLiteral("demo-pass");
        options.size = 200;
        return options;
    }()};
    std::unique_ptr<AppWindow> m_app;
};

void TestMovieGrids::initTestCase()
{
    QVERIFY(m_provider.isRunning());
    m_app = std::make_unique<AppWindow>();
    QVERIFY(m_app->isOpen());
    m_app->addStandInRoute(QStringLiteral("/home"), QStringLiteral("home"));
    m_app->clearAndOpen(QStringLiteral("/home"));
    QVERIFY(m_app->waitForScreen(QStringLiteral("home")));
    AuthBloc &auth = StateHolders::instance().authBloc();
    auth.registerUser(m_provider.username(), m_provider.password(), m_provider.baseUrl());
    // Signing in goes through the provider and gets ten seconds. The categories are requested only
    // after it has succeeded.
    QTRY_COMPARE_WITH_TIMEOUT(auth.kind(), AuthBloc::Success, 10000);
    StateHolders::instance().movieCatyBloc().getCategories();
    StateHolders::instance().seriesCatyBloc().getCategories();
    // Both lists were requested together, so each is waited for; the category screens need them to
    // have cards to show.
    QTRY_COMPARE(StateHolders::instance().movieCatyBloc().kind(), CatyBloc::Success);
    QTRY_COMPARE(StateHolders::instance().seriesCatyBloc().kind(), CatyBloc::Success);
}

void TestMovieGrids::init()
{
    // closedBannerStaysClosed leaves a smaller window behind, and the key tests count on five
    // posters in a row.
    m_app->resize(QSize(1280, 720));
    // Some faults are set without being cleared in the test itself, such as the slow series list,
    // and would delay the tests that follow.
    QVERIFY(m_provider.clearFaults());
}

void TestMovieGrids::cleanup()
{
    // Going home first lets warnings written while the grid is left count in the comparison below.
    m_app->clearAndOpen(QStringLiteral("/home"));
    QVERIFY(m_app->waitForScreen(QStringLiteral("home")));
    QCOMPARE(m_app->qmlWarnings(), QStringList());
}

void TestMovieGrids::openCategories(const QString &route, const QString &screen)
{
    // Starts from home whatever screen was open, so a test can call this more than once without
    // piling up screens.
    m_app->clearAndOpen(QStringLiteral("/home"));
    QVERIFY(m_app->waitForScreen(QStringLiteral("home")));
    QMetaObject::invokeMethod(m_app->navigator(), "pushNamed", Q_ARG(QString, route),
                              Q_ARG(QVariant, QVariant()));
    QVERIFY(m_app->waitForScreen(screen));
    QTRY_VERIFY(shown(QStringLiteral("categoriesGrid")) &&
                shown(QStringLiteral("categoriesGrid"))->property("count").toInt() > 0);
    // A focused item with a title property is a category card, so a key pressed after this call
    // reaches a card.
    QTRY_VERIFY(m_app->focusedItem() && m_app->focusedItem()->property("title").isValid());
}

void TestMovieGrids::openGrid(const QString &route, const QString &screen,
                              const QString &categoryId, int count)
{
    // The grid's name decides which category screen is expected: MovieChannels means the movie
    // one, and another name means the series one.
    openCategories(route, screen == u"MovieChannels"_qs ? u"MovieCategoriesScreen"_qs
                                                        : u"SeriesCategoriesScreen"_qs);
    // Emits the category screen's signal directly, so a category can be opened by its id without
    // moving the focus to its card.
    QMetaObject::invokeMethod(m_app->currentScreen(), "chosen", Q_ARG(QString, categoryId));
    QVERIFY(m_app->waitForScreen(screen));
    // A count of 3 waits for exactly three posters, while -1 is satisfied by one or more.
    QTRY_VERIFY(shown(QStringLiteral("posterGrid")) &&
                (count < 0
                     ? shown(QStringLiteral("posterGrid"))->property("count").toInt() > 0
                     : shown(QStringLiteral("posterGrid"))->property("count").toInt() == count));
}

void TestMovieGrids::searchByKeys(const QString &text)
{
    QQuickItem *open = shown(QStringLiteral("searchOpen"));
    QVERIFY(open);
    open->forceActiveFocus();
    m_app->key(Qt::Key_Select);
    // The field opens with the cursor in it: typing goes there at once.
    QQuickItem *field = shown(QStringLiteral("searchField"));
    QVERIFY(field);
    // Typing goes to whatever item has the focus, so the text is sent only once the field has it.
    QTRY_VERIFY(field->hasActiveFocus());
    m_app->type(text);
    // The filter holds the text in lower case: typing "HoRi" has to arrive as "hori". The retry
    // leaves time for the text to get from the field to the filter.
    QTRY_COMPARE(channels().search(), text.toLower());
}

qreal TestMovieGrids::barTopBelowBanner() const
{
    // Both conditions are needed: the picture can be there before the header has been laid out for
    // it, and the bar would then still be read at 0. After the default timeout of qWaitFor the
    // result is -1, which callers rule out by asking for more than 0.
    const bool settled = QTest::qWaitFor([this] {
        const QQuickItem *banner = shown(QStringLiteral("gridBanner"));
        return banner && banner->property("showsPicture").toBool() &&
               shown(QStringLiteral("titleBar"))->y() > 0;
    });
    return settled ? shown(QStringLiteral("titleBar"))->y() : -1;
}

QQuickItem *TestMovieGrids::cell(int row) const
{
    QQuickItem *grid = shown(QStringLiteral("posterGrid"));
    // A grid view creates items only for rows in or near the visible part, and itemAtIndex gives
    // null for the others, so the row is scrolled into view first. Calling this therefore moves
    // the grid.
    QMetaObject::invokeMethod(grid, "positionViewAtIndex", Q_ARG(int, row),
                              Q_ARG(int, 0 /* Beginning */));
    QQuickItem *found = nullptr;
    QMetaObject::invokeMethod(grid, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, found),
                              Q_ARG(int, row));
    return found;
}

void TestMovieGrids::searchKeepsTheProviderOrder_data()
{
    QTest::addColumn<QString>("categoryId");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("names");
    const QString action = QStringLiteral("10");
    QTest::newRow("case ignored on both sides")
        << action << u"HoRi"_qs << QStringList{u"Blue Horizon"_qs};
    // "on" sits inside "Long" and at the end of "Horizon", so the match is not bound to the start
    // of a word, and the two names keep the catalogue's order.
    QTest::newRow("order kept") << action << u"on"_qs
                                << QStringList{u"The Long Night"_qs, u"Blue Horizon"_qs};
    // "Long Night" has a blank after "Long", so the typed blank matches. In the next row nothing
    // follows "Night", and trimming the text would wrongly find it.
    QTest::newRow("a blank belongs to the text")
        << action << u"long "_qs << QStringList{u"The Long Night"_qs};
    QTest::newRow("no blank after the last word") << action << u"night "_qs << QStringList();
    QTest::newRow("nothing matches") << action << u"zzz"_qs << QStringList();
    QTest::newRow("accents not folded") << u"12"_qs << u"uber"_qs << QStringList();
    // Of 200 names, "movie 12" is contained in number 12 and in 120 to 129, eleven in all. "Bulk
    // Movie 112" does not match, since a 1 comes between the blank and the 12.
    QTest::newRow("large category")
        << u"91"_qs << u"MOVIE 12"_qs
        << QStringList{u"Bulk Movie 12"_qs,  u"Bulk Movie 120"_qs, u"Bulk Movie 121"_qs,
                       u"Bulk Movie 122"_qs, u"Bulk Movie 123"_qs, u"Bulk Movie 124"_qs,
                       u"Bulk Movie 125"_qs, u"Bulk Movie 126"_qs, u"Bulk Movie 127"_qs,
                       u"Bulk Movie 128"_qs, u"Bulk Movie 129"_qs};
}

void TestMovieGrids::searchKeepsTheProviderOrder()
{
    QFETCH(QString, categoryId);
    QFETCH(QString, typed);
    QFETCH(QStringList, names);
    // The demo's Action and Documentaries hold three movies each.
    const int all = categoryId == u"91"_qs ? 200 : 3;
    openGrid(u"/categories-movie"_qs, u"MovieChannels"_qs, categoryId, all);
    searchByKeys(typed);
    QCOMPARE(shownNames(channels()), names);
    // The grid has to show as many posters as the filter has rows, so the view is checked as well
    // as the model.
    QCOMPARE(shown(QStringLiteral("posterGrid"))->property("count").toInt(), names.size());
    // An empty result is not a failure, so the error message stays away even when nothing matches.
    QVERIFY(!shown(QStringLiteral("channelsFailed")));
    // Closing the field shows every stream again.
    m_app->click(shown(QStringLiteral("searchClose")));
    QCOMPARE(channels().rowCount(), all);
    QCOMPARE(shown(QStringLiteral("posterGrid"))->property("count").toInt(), all);
}

void TestMovieGrids::seriesGridNeverShowsTheMovies()
{
    openGrid(u"/categories-movie"_qs, u"MovieChannels"_qs, u"10"_qs, 3);
    // The series answer is held back for a second, which leaves time to look at the grid while it
    // is still loading.
    QVERIFY(m_provider.setFault(QStringLiteral("slow@get_series")));
    QVERIFY(m_provider.setSlowSeconds(1));
    // Straight over the movie grid: the holder still has the movies.
    QCOMPARE(StateHolders::instance().channelsBloc().kind(), ChannelsBloc::MovieSuccess);
    openCategories(u"/categories-series"_qs, u"SeriesCategoriesScreen"_qs);
    // Opening the category screen loads no streams, so the shared holder still has the movies when
    // the series grid comes up.
    QCOMPARE(StateHolders::instance().channelsBloc().kind(), ChannelsBloc::MovieSuccess);
    QMetaObject::invokeMethod(m_app->currentScreen(), "chosen", Q_ARG(QString, u"20"_qs));
    QVERIFY(m_app->waitForScreen(QStringLiteral("SeriesChannels")));
    // Checked at once and without a retry: a retry would wait for the series and miss movies that
    // were shown for a moment.
    QVERIFY(!shown(QStringLiteral("posterGrid")));
    QVERIFY(!shown(QStringLiteral("posterTitle")));
    QVERIFY(shown(QStringLiteral("channelsLoading")));
    QTRY_COMPARE_WITH_TIMEOUT(StateHolders::instance().channelsBloc().kind(),
                              ChannelsBloc::SeriesSuccess, 10000);
    QVERIFY(shown(QStringLiteral("posterGrid")));
    // The record has a series_id, so what the grid now shows comes from the series list.
    QCOMPARE(channels().record(0).value(QStringLiteral("series_id")).isValid(), true);
    QVERIFY(!shown(QStringLiteral("channelsLoading")));
}

// Movies category, grid, poster and details by keys alone; after a search the
// details get the record of the row the card shows, not of its position.
void TestMovieGrids::posterByKeysOpensItsSourceRecord()
{
    openCategories(u"/categories-movie"_qs, u"MovieCategoriesScreen"_qs);
    // The first category (Action) has the focus.
    m_app->key(Qt::Key_Select);
    QVERIFY(m_app->waitForScreen(QStringLiteral("MovieChannels")));
    QTRY_COMPARE(shown(QStringLiteral("posterGrid"))->property("count").toInt(), 3);
    // The first poster takes the focus by itself, so the Right key below has a known starting
    // point.
    QTRY_COMPARE(m_app->focusedItem()->property("title").toString(), u"The Long Night"_qs);
    m_app->key(Qt::Key_Right);
    QCOMPARE(m_app->focusedItem()->property("title").toString(), u"Edge of Dawn"_qs);
    m_app->key(Qt::Key_Select);
    QVERIFY(m_app->waitForScreen(QStringLiteral("MovieContent")));
    QQuickItem *details = m_app->currentScreen();
    QCOMPARE(details->property("streamId").toString(), u"1002"_qs);
    auto movie = details->property("movie").value<RecordHandle>();
    QCOMPARE(movie.value(QStringLiteral("name")).toString(), u"Edge of Dawn"_qs);
    QCOMPARE(movie.value(QStringLiteral("stream_icon")).toString(),
             m_provider.baseUrl() + u"/images/poster-2.png"_qs);

    m_app->key(Qt::Key_Escape);
    QVERIFY(m_app->waitForScreen(QStringLiteral("MovieChannels")));
    // Coming back must return the focus to the poster that was opened, not to the first one.
    QTRY_COMPARE(m_app->focusedItem()->property("title").toString(), u"Edge of Dawn"_qs);
    // Up reaches the banner's close button over the title bar.
    m_app->key(Qt::Key_Up);
    QCOMPARE(m_app->focusedItem()->objectName(), QStringLiteral("bannerClose"));
    searchByKeys(u"horiz"_qs);
    // The search leaves one card, at position 0 of the filter. Position 0 of the full list is The
    // Long Night, so a lookup by the card's position would open that movie and not Blue Horizon.
    m_app->key(Qt::Key_Down);
    QCOMPARE(m_app->focusedItem()->property("title").toString(), u"Blue Horizon"_qs);
    m_app->key(Qt::Key_Select);
    QVERIFY(m_app->waitForScreen(QStringLiteral("MovieContent")));
    details = m_app->currentScreen();
    // Sent as the number 1003.
    QCOMPARE(details->property("streamId").toString(), u"1003"_qs);
    movie = details->property("movie").value<RecordHandle>();
    QCOMPARE(movie.value(QStringLiteral("name")).toString(), u"Blue Horizon"_qs);
    QCOMPARE(movie.value(QStringLiteral("container_extension")).toString(), u"mkv"_qs);

    // Back on the grid the search is still there.
    m_app->key(Qt::Key_Escape);
    QVERIFY(m_app->waitForScreen(QStringLiteral("MovieChannels")));
    QCOMPARE(shown(QStringLiteral("searchField"))->property("text").toString(), u"horiz"_qs);
    // The filter still has its one row, so the kept text is also still applied.
    QCOMPARE(channels().rowCount(), 1);

    // The series grid hands over series_id and the series' record.
    openGrid(u"/categories-series"_qs, u"SeriesChannels"_qs, u"20"_qs, -1);
    // The demo's series are not named here; the first record itself supplies the values expected
    // on the details screen.
    const RecordHandle first = channels().record(0);
    QTRY_COMPARE(m_app->focusedItem()->property("title").toString(),
                 first.value(QStringLiteral("name")).toString());
    m_app->key(Qt::Key_Select);
    QVERIFY(m_app->waitForScreen(QStringLiteral("SerieContent")));
    QCOMPARE(m_app->currentScreen()->property("seriesId").toString(),
             first.value(QStringLiteral("series_id")).toString());
    QCOMPARE(m_app->currentScreen()
                 ->property("serie")
                 .value<RecordHandle>()
                 .value(QStringLiteral("cover"))
                 .toString(),
             first.value(QStringLiteral("cover")).toString());
}

void TestMovieGrids::doubleSelectPushesOneDetailsScreen()
{
    openGrid(u"/categories-movie"_qs, u"MovieChannels"_qs, u"10"_qs, 3);
    const int depth = m_app->depth();
    QQuickItem *card = cell(0);
    QVERIFY(card);
    // Both clicks are sent back to back with no return to the event loop, so the second one
    // arrives before the new screen could take over the input.
    QMetaObject::invokeMethod(card, "clicked");
    QMetaObject::invokeMethod(card, "clicked");
    QVERIFY(m_app->waitForScreen(QStringLiteral("MovieContent")));
    // One more screen than before: the second click must not push another.
    QCOMPARE(m_app->depth(), depth + 1);
}

void TestMovieGrids::backToTopWatchesTheTitleBar()
{
    openGrid(u"/categories-movie"_qs, u"MovieChannels"_qs, u"91"_qs, 200);
    QTRY_VERIFY(shown(QStringLiteral("gridBanner"))->property("showsPicture").toBool());
    QQuickItem *grid = shown(QStringLiteral("posterGrid"));
    QQuickItem *titleBar = shown(QStringLiteral("titleBar"));
    // A grid's header lies before its first row, so contentY at the top need not be 0. The
    // positions below are measured from this value.
    const qreal start = grid->property("contentY").toReal();
    // The title bar lies below the banner's room.
    const qreal barTop = titleBar->y();
    // The scroll position at which the lower edge of the title bar just leaves the view: the start
    // plus the bar's offset and height.
    const qreal barGone = start + barTop + titleBar->height();
    QVERIFY(!shown(QStringLiteral("backToTop")));

    struct Step
    {
        qreal contentY;
        bool buttonShown;
        const char *why;
    };
    // The order of the steps matters, since the button depends on the direction from the step
    // before. Going from start + 20 to start + 10 moves up with the bar in view and hides it;
    // going from barGone + 500 to barGone + 100 also moves up, but with the bar out of view, and
    // keeps it.
    const Step steps[] = {
        {start + 20, true, "down, the title bar leaving"},
        {start + 10, false, "up, the title bar coming back"},
        {barGone + 500, true, "down past the title bar"},
        {barGone + 100, true, "up within the grid: nothing changes"},
        {barGone + 300, true, "down within the grid"},
        {barGone - 10, false, "up into the title bar"},
    };
    for (const Step &step : steps) {
        grid->setProperty("contentY", step.contentY);
        // shown() gives a pointer, which is turned into a bool for the comparison. The step's text
        // names the failing step.
        QVERIFY2(bool(shown(QStringLiteral("backToTop"))) == step.buttonShown, step.why);
    }

    grid->setProperty("contentY", barGone + 2000);
    // The title bar moves with the content, so its lower edge now lies at or above the top of the
    // view.
    QVERIFY(titleBar->y() + titleBar->height() <= 0);
    m_app->click(shown(QStringLiteral("backToTop")));
    // The button has to vanish on the click itself, while the grid may still be on its way up. The
    // last check makes sure that it has not come back on arrival.
    QVERIFY(!shown(QStringLiteral("backToTop")));
    QTRY_COMPARE(grid->property("contentY").toReal(), start);
    QCOMPARE(titleBar->y(), barTop);
    QVERIFY(!shown(QStringLiteral("backToTop")));
}

// Page keys cross the grid a screenful at a time, Home and End reach its
// ends; Right past a row's last poster reaches the back-to-top button, whose
// select brings the first poster back with the focus.
void TestMovieGrids::gridCrossedByKeysToBackToTop()
{
    openGrid(u"/categories-movie"_qs, u"MovieChannels"_qs, u"91"_qs, 200);
    QQuickItem *grid = shown(QStringLiteral("posterGrid"));
    const auto focusedTitle = [this] { return m_app->focusedItem()->property("title").toString(); };
    QTRY_COMPARE(focusedTitle(), u"Bulk Movie 1"_qs);
    // The title bar starts below the banner while it is shown.
    const qreal barTop = barTopBelowBanner();
    QVERIFY(barTop > 0);
    m_app->key(Qt::Key_PageDown);
    // Starting from index 0, a jump by whole rows gives a multiple of five, so the focus stays in
    // the first column.
    const int page = grid->property("currentIndex").toInt();
    // Whole rows of five, the same column.
    QVERIFY2(page >= 5 && page % 5 == 0, qPrintable(QString::number(page)));
    // The view may still be scrolling after the key, so the focused poster gets time to come into
    // sight.
    QTRY_COMPARE(unseenFocus(*m_app), QString());
    m_app->key(Qt::Key_End);
    QTRY_COMPARE(focusedTitle(), u"Bulk Movie 200"_qs);
    QTRY_COMPARE(unseenFocus(*m_app), QString());
    m_app->key(Qt::Key_Home);
    QTRY_COMPARE(focusedTitle(), u"Bulk Movie 1"_qs);
    // Home must bring back the title bar too and not just the first row. Half a pixel is allowed
    // because positions are fractional.
    QTRY_VERIFY(qAbs(shown(QStringLiteral("titleBar"))->y() - barTop) < 0.5);

    m_app->key(Qt::Key_PageDown);
    m_app->key(Qt::Key_PageDown);
    QTRY_VERIFY(shown(QStringLiteral("backToTop")));
    // The focus is in the first column: four presses reach the fifth poster, and the fifth press
    // moves on to the button.
    for (int column = 0; column < 5; ++column)
        m_app->key(Qt::Key_Right);
    QCOMPARE(m_app->focusedItem(), shown(QStringLiteral("backToTop")));
    QCOMPARE(unseenFocus(*m_app), QString());
    m_app->key(Qt::Key_Select);
    QTRY_COMPARE(focusedTitle(), u"Bulk Movie 1"_qs);
    QTRY_VERIFY(qAbs(shown(QStringLiteral("titleBar"))->y() - barTop) < 0.5);
}

void TestMovieGrids::closedBannerStaysClosed()
{
    openGrid(u"/categories-movie"_qs, u"MovieChannels"_qs, u"10"_qs, 3);
    QTRY_VERIFY(shown(QStringLiteral("bannerClose")));
    QQuickItem *banner = shown(QStringLiteral("gridBanner"));
    QQuickItem *titleBar = shown(QStringLiteral("titleBar"));
    // Its room is kept above the title bar: it covers neither that nor the posters.
    const auto top = [](QQuickItem *item) { return item->mapToScene(QPointF()).y(); };
    // The banner and the title bar may have different parents, so both are compared in scene
    // coordinates. The retry waits for the header to make room.
    QTRY_VERIFY(top(banner) + banner->height() <= top(titleBar));
    QQuickItem *firstPoster = nullptr;
    // Asked of the grid directly and not through cell(), which would scroll the first row to the
    // top and move the title bar out of its place.
    QMetaObject::invokeMethod(shown(QStringLiteral("posterGrid")), "itemAtIndex",
                              Q_RETURN_ARG(QQuickItem *, firstPoster), Q_ARG(int, 0));
    QVERIFY(firstPoster);
    QVERIFY(top(titleBar) + titleBar->height() <= top(firstPoster));
    // The search is opened first, so the banner is closed with the field already in the header,
    // and that field is used for typing below.
    m_app->click(shown(QStringLiteral("searchOpen")));
    QVERIFY(shown(QStringLiteral("searchField")));
    m_app->click(shown(QStringLiteral("bannerClose")));
    QVERIFY(!shown(QStringLiteral("gridBanner")));
    // Closed, it gives its room back.
    QTRY_COMPARE(top(titleBar), 0.0);

    shown(QStringLiteral("searchField"))->forceActiveFocus();
    // Filtering, opening and leaving a movie, and then resizing the window are three occasions on
    // which the header could be built anew; the banner must stay away through them.
    m_app->type(u"dawn"_qs);
    QQuickItem *card = cell(0);
    m_app->click(card);
    QVERIFY(m_app->waitForScreen(QStringLiteral("MovieContent")));
    m_app->key(Qt::Key_Escape);
    QVERIFY(m_app->waitForScreen(QStringLiteral("MovieChannels")));
    m_app->resize(QSize(1000, 600));
    QVERIFY(!shown(QStringLiteral("gridBanner")));
}

void TestMovieGrids::missingPostersShowThePlaceholder()
{
    // Lost Extension has no poster at all.
    openGrid(u"/categories-movie"_qs, u"MovieChannels"_qs, u"11"_qs, 3);
    QQuickItem *noPoster = cell(1);
    QCOMPARE(noPoster->property("title").toString(), u"Lost Extension"_qs);
    // No retry is needed: without a poster address there is nothing to wait for, and the
    // placeholder shows from the start.
    QVERIFY(visibleItem(noPoster, QStringLiteral("posterPlaceholder")));
    QQuickItem *withPoster = cell(0);
    // The picture is fetched from the provider, so it appears after a while, and the placeholder
    // must then be gone.
    QTRY_VERIFY(visibleItem(withPoster, QStringLiteral("poster")));
    QVERIFY(!visibleItem(withPoster, QStringLiteral("posterPlaceholder")));
    // One that cannot be fetched (cleanup checks that no warning was written).
    withPoster->setProperty("picture", m_provider.baseUrl() + u"/images/missing.png"_qs);
    // The placeholder can return only after the request has failed, hence the retry.
    QTRY_VERIFY(visibleItem(withPoster, QStringLiteral("posterPlaceholder")));
    QVERIFY(!visibleItem(withPoster, QStringLiteral("poster")));
    // The title is still there when the picture is not, so the card can be told apart from its
    // neighbours.
    QCOMPARE(visibleItem(withPoster, QStringLiteral("posterTitle"))->property("text").toString(),
             u"Le Café des Amis"_qs);
}

void TestMovieGrids::everyStopSeenByKeys()
{
    // Five Rights go past the last poster of a row, and five Ups after three Downs go past the
    // first row into the title bar and banner, so the walk also covers the edges.
    const QList<Qt::Key> sweep = {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right,
                                  Qt::Key_Right, Qt::Key_Down,  Qt::Key_Down,  Qt::Key_Down,
                                  Qt::Key_Left,  Qt::Key_Left,  Qt::Key_Up,    Qt::Key_Up,
                                  Qt::Key_Up,    Qt::Key_Up,    Qt::Key_Up,    Qt::Key_Right,
                                  Qt::Key_Right, Qt::Key_Left,  Qt::Key_Down,  Qt::Key_Down};
    openGrid(u"/categories-movie"_qs, u"MovieChannels"_qs, u"91"_qs, 200);
    // Waits for the banner's picture and the final header, since a layout change during the walk
    // would move the focused item.
    const qreal barTop = barTopBelowBanner();
    QVERIFY(barTop > 0);
    QTRY_COMPARE(unseenFocus(*m_app), QString());
    QCOMPARE(walkKeys(*m_app, sweep), QString());
    // Down the rows: the back-to-top button shows and is reached.
    QCOMPARE(walkKeys(*m_app, {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down}), QString());
    QTRY_VERIFY(shown(QStringLiteral("backToTop")));
    shown(QStringLiteral("backToTop"))->forceActiveFocus();
    QCOMPARE(unseenFocus(*m_app), QString());
    m_app->key(Qt::Key_Select);
    // Once the bar is back where it started, the same walk is repeated, to find stops that are
    // lost after scrolling down and returning.
    QTRY_COMPARE(shown(QStringLiteral("titleBar"))->y(), barTop);
    QTRY_COMPARE(unseenFocus(*m_app), QString());
    QCOMPARE(walkKeys(*m_app, sweep), QString());

    // The series grid goes through the same walk; -1 is passed because only a filled list matters
    // here, not its length.
    openGrid(u"/categories-series"_qs, u"SeriesChannels"_qs, u"20"_qs, -1);
    QTRY_COMPARE(unseenFocus(*m_app), QString());
    QCOMPARE(walkKeys(*m_app, sweep), QString());
}

QTEST_MAIN(TestMovieGrids)
#include "test_movie_grids.moc"
