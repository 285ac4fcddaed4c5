/*
 * Walks through the favourites and continue-watching screens, mostly by arrow keys, select and
 * back, in a window that stays signed in for the whole run. Each test begins with both libraries
 * emptied, fills them through the cubits and then opens the screen, so that what it shows is known
 * exactly. Several tests go on into the player or a details screen and check what the library
 * shows on return: order, position and focus. The helpers add entries, pause and leave the player
 * at a given second, and move the focus with a limited number of presses.
 */
#include "app/state_holders.h"
#include "helpers/helpers.h"
#include "logic/blocs/auth/auth_bloc.h"
#include "logic/blocs/categories/channels/channels_bloc.h"
#include "logic/blocs/categories/live_caty/live_caty_bloc.h"
#include "logic/blocs/categories/movie_caty/movie_caty_bloc.h"
#include "logic/blocs/categories/series_caty/series_caty_bloc.h"
#include "logic/cubits/favorites/favorites_cubit.h"
#include "logic/cubits/watch/watching_cubit.h"
#include "logic/models/record_list_model.h"
#include "presentation/screens/player/full_video_screen_logic.h"
#include "repository/models/channel_live.h"
#include "repository/models/channel_movie.h"
#include "repository/models/channel_serie.h"
#include "support/demo_provider.h"
#include "support/focus_walk.h"
#include "support/log_capture.h"
#include "support/signed_in_window.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// Nothing in the C++ code refers to the QML module, so without this reference a static build could
// leave it out.
Q_IMPORT_QML_PLUGIN(LumaroPlugin)

namespace {

StateHolders &holders()
{
    return StateHolders::instance();
}

// With no focused item this gives "nothing", which makes a failed comparison readable. An item
// without an object name gives an empty string.
QString nameOf(const QQuickItem *item)
{
    return item ? item->objectName() : QStringLiteral("nothing");
}

} // namespace

// The favourites and continue-watching screens in the application's window,
// driven by keys against the demo provider.
class TestLibraryScreens : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // The preparation leaves both libraries empty, so a test must add whatever it wants to see.
    void init();
    void cleanup();

    void favouriteTabsFollowTheFocus();
    void favouritePagesEmptyWhenSignedOut();
    void removedFavouriteGoneOnReturn();
    void liveFavouritePlaysWithoutProgressRow();
    void catchUpBarsShowTheShareWatched();
    void replayedMovieMovesToFront();
    void replayLeftAtOnceKeepsTheLaterPlace();
    void replayedEpisodeMovesToFront();
    void longNamesShownCut_data();
    void longNamesShownCut();
    void broomEmptiesBothTabs();
    void everyStopSeenByKeys();
    void libraryFromHomeByKeys();

private:
    // Both test and helpers reach the window through this; it belongs to m_window and is the same
    // one in every test.
    [[nodiscard]] AppWindow &app() { return m_window.app(); }
    [[nodiscard]] QQuickItem *screen() const { return m_window.app().currentScreen(); }
    // Null for an item that does not exist as well as for one that is hidden, itself or through a
    // parent. A check with !shown() therefore accepts either.
    [[nodiscard]] QQuickItem *shown(const QString &name) const
    {
        QQuickItem *item = AppWindow::findIn(screen(), name);
        return item && item->isVisible() ? item : nullptr;
    }
    [[nodiscard]] QString focusName() const { return nameOf(m_window.app().focusedItem()); }
    // The address under which the demo provider serves a file, so that entries put into the
    // history can really be played.
    [[nodiscard]] QString stream(const QString &section, const QString &file) const
    {
        return m_window.provider().streamUrl(section, file).toString();
    }
    // The catalogue's movies 1001 to 1003, the series 2002 and the channel
    // 101 as favourites, most recently added first as listed.
    void addFavourites(const QStringList &movies, const QStringList &series,
                       const QStringList &lives);
    // Each call puts its entry in front of the earlier ones, so tests add the card they want first
    // last.
    void addWatched(bool movie, const QString &id, const QString &title, double position,
                    double duration);
    // The player in front once it plays; null where it does not.
    FullVideoScreenLogic *playing();
    // Pauses the player in front at that second and leaves it by the back key.
    void leavePlayerAt(double seconds, const QString &screenBelow);
    // Arrow presses in one direction until the named control has the focus.
    [[nodiscard]] bool focusByKeys(Qt::Key key, const QString &name);

    // Holds the window and the provider together with the signed-in account; tests that sign out
    // have to sign in again.
    SignedInWindow m_window;
};

void TestLibraryScreens::initTestCase()
{
    // If this fails Qt Test runs none of the tests, so they need not check the window themselves.
    QVERIFY(m_window.start());
}

void TestLibraryScreens::init()
{
    // Goes home first, so that the lists are emptied while no library screen is in front.
    QVERIFY(m_window.openHome());
    QCoro::waitFor(holders().watchingCubit().clearData());
    FavoritesCubit &favorites = holders().favoritesCubit();
    // Loads the stored favourites before removing them. Without it, ones that are only in storage
    // would not be in the lists and would survive.
    QCoro::waitFor(favorites.initialData());
    for (RecordListModel *list : {favorites.lives(), favorites.movies(), favorites.series()}) {
        // Row 0 is taken each time because the rows move up after a removal. The loop ends only
        // because every removal, awaited here, shortens the list.
        while (list->rowCount() > 0) {
            const RecordHandle record = list->record(0);
            // The record tells which kind it is: get() gives null for the other two types. The
            // flag false takes a favourite away, true adds one.
            if (const auto *live = record.get<ChannelLive>())
                QCoro::waitFor(favorites.addLive(*live, false));
            else if (const auto *movie = record.get<ChannelMovie>())
                QCoro::waitFor(favorites.addMovie(*movie, false));
            else if (const auto *serie = record.get<ChannelSerie>())
                QCoro::waitFor(favorites.addSerie(*serie, false));
        }
    }
}

void TestLibraryScreens::cleanup()
{
    // Leaves the screen under test before the warnings are read, so that those raised while it is
    // taken down are included.
    QVERIFY(m_window.openHome());
    // The list is not cut to the current test: it has to be empty for the whole run so far.
    QCOMPARE(app().qmlWarnings(), QStringList());
}

void TestLibraryScreens::addFavourites(const QStringList &movies, const QStringList &series,
                                       const QStringList &lives)
{
    FavoritesCubit &favorites = holders().favoritesCubit();
    // Goes backwards, since each favourite added goes to the front: for 1001 and 1002, 1002 is
    // added first and 1001 ends up as the first card.
    for (auto movie = movies.rbegin(); movie != movies.rend(); ++movie) {
        const RecordHandle record = m_window.catalogueRecord(
            QStringLiteral("10"), ChannelsBloc::Movies, QStringLiteral("stream_id"), *movie);
        // Stops before the record is used. Only this helper is left, so the caller goes on and
        // fails at its own checks.
        QVERIFY2(record.valid(), qPrintable(*movie));
        QCoro::waitFor(favorites.addMovie(*record.get<ChannelMovie>(), true));
    }
    for (auto serie = series.rbegin(); serie != series.rend(); ++serie) {
        // Series are looked up by "series_id" and in a category of their own; movies and channels
        // both use "stream_id".
        const RecordHandle record = m_window.catalogueRecord(
            QStringLiteral("20"), ChannelsBloc::Series, QStringLiteral("series_id"), *serie);
        QVERIFY2(record.valid(), qPrintable(*serie));
        QCoro::waitFor(favorites.addSerie(*record.get<ChannelSerie>(), true));
    }
    for (auto live = lives.rbegin(); live != lives.rend(); ++live) {
        const RecordHandle record = m_window.catalogueRecord(
            QStringLiteral("1"), ChannelsBloc::Live, QStringLiteral("stream_id"), *live);
        QVERIFY2(record.valid(), qPrintable(*live));
        QCoro::waitFor(favorites.addLive(*record.get<ChannelLive>(), true));
    }
}

void TestLibraryScreens::addWatched(bool movie, const QString &id, const QString &title,
                                    double position, double duration)
{
    WatchingCubit &watching = holders().watchingCubit();
    // The address has to match the kind, as movies and episodes are served under different
    // sections: id 1001 becomes the file 1001.mp4.
    const QString address = movie ? stream(QStringLiteral("movie"), id + QStringLiteral(".mp4"))
                                  : stream(QStringLiteral("series"), id + QStringLiteral(".mp4"));
    WatchingModel entry(id.toStdString(), "", title.toStdString(), position, duration,
                        address.toStdString());
    // Waits until the entry is added, so consecutive calls cannot change places.
    QCoro::waitFor(movie ? watching.addMovie(std::move(entry))
                         : watching.addSerie(std::move(entry)));
}

FullVideoScreenLogic *TestLibraryScreens::playing()
{
    return app().playingFullVideo();
}

void TestLibraryScreens::leavePlayerAt(double seconds, const QString &screenBelow)
{
    FullVideoScreenLogic *player = playing();
    QVERIFY(player);
    // Paused before seeking; otherwise playback would run on and the exact comparison of the
    // position could miss it.
    player->session()->togglePlaying();
    QTRY_VERIFY(!player->session()->playing());
    player->seek(seconds);
    // A seek takes effect later. Leaving before it has would store the old position.
    QTRY_COMPARE(player->sliderPosition(), seconds);
    app().key(Qt::Key_Escape);
    QVERIFY(app().waitForScreen(screenBelow));
}

bool TestLibraryScreens::focusByKeys(Qt::Key key, const QString &name)
{
    // Presses nothing when the focus is already there and gives up after eight presses, so an
    // unreachable control ends in false and not in an endless loop.
    for (int step = 0; step < 8 && focusName() != name; ++step)
        app().key(key);
    return focusName() == name;
}

// The focus moved onto a tab button shows its page before any select; the
// page of each tab holds its own favourites.
void TestLibraryScreens::favouriteTabsFollowTheFocus()
{
    addFavourites({QStringLiteral("1001")}, {QStringLiteral("2002")}, {QStringLiteral("101")});
    QVERIFY(m_window.pushNamed(QStringLiteral("/favourite"), QStringLiteral("FavouriteScreen")));
    QTRY_COMPARE(focusName(), QStringLiteral("tabLive"));
    // The live page is up as soon as its tab has the focus; no select was pressed.
    QVERIFY(shown(QStringLiteral("favouriteLives")));
    QVERIFY(!shown(QStringLiteral("favouriteMovies")));

    // Two presses pass over the movies tab. Only the page of the tab where the focus ends may
    // remain.
    app().key(Qt::Key_Right);
    app().key(Qt::Key_Right);
    QCOMPARE(focusName(), QStringLiteral("tabSeries"));
    QVERIFY(shown(QStringLiteral("favouriteSeries")));
    QVERIFY(!shown(QStringLiteral("favouriteLives")));
    // One series was added and one is counted: the movie and the channel do not appear on this
    // page.
    QCOMPARE(shown(QStringLiteral("favouriteSeries"))->property("count").toInt(), 1);

    app().key(Qt::Key_Left);
    QCOMPARE(focusName(), QStringLiteral("tabMovies"));
    QQuickItem *movies = shown(QStringLiteral("favouriteMovies"));
    QVERIFY(movies);
    app().key(Qt::Key_Down);
    QCOMPARE(app().focusedItem()->property("title").toString(), QStringLiteral("The Long Night"));
    // Up from the page goes back to its tab, not to the nearest one.
    app().key(Qt::Key_Up);
    QCOMPARE(focusName(), QStringLiteral("tabMovies"));
}

// Signed out, the tab row shows and the pages stay empty, favourites in memory
// or not.
void TestLibraryScreens::favouritePagesEmptyWhenSignedOut()
{
    // Added while signed in, so the lists in memory are full when the account goes away.
    addFavourites({QStringLiteral("1001")}, {}, {QStringLiteral("101")});
    AuthBloc &auth = holders().authBloc();
    auth.logOut();
    // Signing out runs asynchronously, and the screen must open only when it is done.
    QTRY_VERIFY(auth.kind() != AuthBloc::Success);
    QVERIFY(m_window.pushNamed(QStringLiteral("/favourite"), QStringLiteral("FavouriteScreen")));
    QTRY_COMPARE(focusName(), QStringLiteral("tabLive"));
    app().key(Qt::Key_Right);
    QCOMPARE(focusName(), QStringLiteral("tabMovies"));
    QVERIFY(shown(QStringLiteral("favouriteTabs")));
    QVERIFY(!shown(QStringLiteral("favouriteLives")));
    QVERIFY(!shown(QStringLiteral("favouriteMovies")));
    // Down finds no card to go to.
    app().key(Qt::Key_Down);
    // With no card to go to, the focus stays on its tab and does not get lost.
    QCOMPARE(focusName(), QStringLiteral("tabMovies"));

    // Signs in again for the tests that follow, which expect an account.
    auth.registerUser(m_window.provider().username(), m_window.provider().password(),
                      m_window.provider().baseUrl());
    QTRY_COMPARE_WITH_TIMEOUT(auth.kind(), AuthBloc::Success, 10000);
    // The screen was not reopened: its page has to appear by itself once the account is back.
    QTRY_VERIFY(shown(QStringLiteral("favouriteMovies")));
}

// A favourite taken back on its details screen is gone when the user comes
// back, the tab kept and the focus on its neighbour; the last one gone hands
// the focus to the tab.
void TestLibraryScreens::removedFavouriteGoneOnReturn()
{
    addFavourites({QStringLiteral("1001"), QStringLiteral("1002")}, {}, {});
    QVERIFY(m_window.pushNamed(QStringLiteral("/favourite"), QStringLiteral("FavouriteScreen")));
    QTRY_COMPARE(focusName(), QStringLiteral("tabLive"));
    app().key(Qt::Key_Right);
    // The card nearest below the tab.
    app().key(Qt::Key_Down);
    // The movies tab lies nearer to the second card than to the first, so down lands on 1002.
    QCOMPARE(app().focusedItem()->property("title").toString(), QStringLiteral("Edge of Dawn"));

    // The title expected under the focus after each removal. The first round takes away "Edge of
    // Dawn" and leaves "The Long Night"; the second takes that one too, and the empty text stands
    // for no card left.
    for (const QString &left : {QStringLiteral("The Long Night"), QString()}) {
        app().key(Qt::Key_Select);
        QVERIFY(app().waitForScreen(QStringLiteral("MovieContent")));
        QQuickItem *heart = nullptr;
        // Assigns inside the condition, so every try looks again until the button is there, and
        // the last find is the one clicked.
        QTRY_VERIFY((heart = shown(QStringLiteral("favoriteButton"))));
        const int before = holders().favoritesCubit().movies()->rowCount();
        app().click(heart);
        // Waits for the removal to reach the list before going back. The grid can then be compared
        // without waiting: 1 card after the first round, 0 after the second.
        QTRY_COMPARE(holders().favoritesCubit().movies()->rowCount(), before - 1);
        app().key(Qt::Key_Escape);
        QVERIFY(app().waitForScreen(QStringLiteral("FavouriteScreen")));
        QQuickItem *grid = shown(QStringLiteral("favouriteMovies"));
        QVERIFY(grid);
        QCOMPARE(grid->property("count").toInt(), before - 1);
        if (left.isEmpty()) {
            QTRY_COMPARE(focusName(), QStringLiteral("tabMovies"));
        } else {
            // Checks the grid first, since the focused item is asked for its title only when the
            // focus is known to be inside.
            QTRY_VERIFY(grid->hasActiveFocus());
            QCOMPARE(app().focusedItem()->property("title").toString(), left);
        }
        QCOMPARE(unseenFocus(app()), QString());
    }
}

// A live favourite plays at once without the progress row, and its page is
// back under the focus when the player closes.
void TestLibraryScreens::liveFavouritePlaysWithoutProgressRow()
{
    addFavourites({}, {}, {QStringLiteral("101"), QStringLiteral("102")});
    QVERIFY(m_window.pushNamed(QStringLiteral("/favourite"), QStringLiteral("FavouriteScreen")));
    QTRY_COMPARE(focusName(), QStringLiteral("tabLive"));
    app().key(Qt::Key_Down);
    QCOMPARE(app().focusedItem()->property("title").toString(), QStringLiteral("Lumaro News"));
    app().key(Qt::Key_Select);
    FullVideoScreenLogic *player = playing();
    // No question about resuming comes in between: a channel has no stored position.
    QVERIFY(player);
    QCOMPARE(shown(QStringLiteral("fullVideoTitle"))->property("text").toString(),
             QStringLiteral("Lumaro News"));
    QVERIFY(shown(QStringLiteral("fullVideoButtons")));
    // A live stream has no length to seek in, so the buttons show and the progress row does not.
    QVERIFY(!shown(QStringLiteral("fullVideoProgress")));
    app().key(Qt::Key_Escape);
    QVERIFY(app().waitForScreen(QStringLiteral("FavouriteScreen")));
    QVERIFY(shown(QStringLiteral("favouriteLives")));
    QTRY_COMPARE(app().focusedItem()->property("title").toString(), QStringLiteral("Lumaro News"));
}

// The red share of a card's bar is the position over the duration.
void TestLibraryScreens::catchUpBarsShowTheShareWatched()
{
    // Pairs of position and duration in seconds. The last has a duration of 0, for which the share
    // must be 0 and not the result of a division by zero.
    const QList<std::pair<double, double>> entries = {{0, 180}, {60, 180}, {180, 180}, {60, 0}};
    const QList<double> shares = {0, 1.0 / 3, 1, 0};
    // Runs backwards because the last entry added comes first: "Film 0" ends up at index 0, in
    // step with the expected shares.
    for (qsizetype at = entries.size() - 1; at >= 0; --at)
        addWatched(true, QString::number(1001 + at), QStringLiteral("Film %1").arg(at),
                   entries[at].first, entries[at].second);
    QVERIFY(m_window.pushNamed(QStringLiteral("/catchup"), QStringLiteral("CatchUpScreen")));
    QQuickItem *row = shown(QStringLiteral("catchUpMovies"));
    QVERIFY(row);
    QTRY_COMPARE(row->property("count").toInt(), 4);
    for (qsizetype at = 0; at < shares.size(); ++at) {
        // A ListView creates items only around its visible part. Without scrolling there first,
        // itemAtIndex() could give null for the later cards.
        QMetaObject::invokeMethod(row, "positionViewAtIndex", Q_ARG(int, int(at)),
                                  Q_ARG(int, 2 /* ListView.Contain */));
        QQuickItem *card = nullptr;
        QMetaObject::invokeMethod(row, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, card),
                                  Q_ARG(int, int(at)));
        QVERIFY(card);
        const QQuickItem *watched = AppWindow::findIn(card, QStringLiteral("progressSeen"));
        const QQuickItem *bar = AppWindow::findIn(card, QStringLiteral("progressBar"));
        // The bar needs a width before it can be divided by; a card not yet laid out would have 0.
        QVERIFY(watched && bar && bar->width() > 0);
        // Widths are pixels in floating point, so 60 of 180 is compared with a third under a small
        // tolerance.
        QVERIFY2(qAbs(watched->width() / bar->width() - shares[at]) < 1e-6,
                 qPrintable(QStringLiteral("card %1: %2").arg(at).arg(watched->width())));
        // Seen to the end: marked as watched.
        QCOMPARE(AppWindow::findIn(card, QStringLiteral("watchedMark"))->isVisible(), at == 2);
    }
}

// The third movie card played again and left at 90 s moves to the front with
// that position and its length as first stored; the focus follows it.
void TestLibraryScreens::replayedMovieMovesToFront()
{
    // Added from last to first, which puts "The Long Night" first and "Blue Horizon" third in the
    // row.
    addWatched(true, QStringLiteral("1003"), QStringLiteral("Blue Horizon"), 10, 5400);
    addWatched(true, QStringLiteral("1002"), QStringLiteral("Edge of Dawn"), 20, 120);
    addWatched(true, QStringLiteral("1001"), QStringLiteral("The Long Night"), 30, 120);
    QVERIFY(m_window.pushNamed(QStringLiteral("/catchup"), QStringLiteral("CatchUpScreen")));
    QTRY_COMPARE(focusName(), QStringLiteral("tabMovies"));
    app().key(Qt::Key_Down);
    // Down reached the first card; two presses to the right lead to the third.
    app().key(Qt::Key_Right);
    app().key(Qt::Key_Right);
    QCOMPARE(app().focusedItem()->property("title").toString(), QStringLiteral("Blue Horizon"));
    app().key(Qt::Key_Select);
    QTRY_COMPARE(focusName(), QStringLiteral("resumeButton"));
    // A stored position above zero brings up a choice before playing, with resume focused first.
    // 10 s reads as "0:10".
    QCOMPARE(app().focusedItem()->property("text").toString(), QStringLiteral("Resume from 0:10"));
    app().key(Qt::Key_Select);
    const FullVideoScreenLogic *player = playing();
    QVERIFY(player);
    // At least 10 and not exactly 10, because playback has already run on a little since it
    // resumed.
    QVERIFY2(player->sliderPosition() >= 10, qPrintable(QString::number(player->sliderPosition())));
    QCOMPARE(shown(QStringLiteral("fullVideoTitle"))->property("text").toString(),
             QStringLiteral("Blue Horizon"));
    QVERIFY(shown(QStringLiteral("fullVideoProgress")));
    leavePlayerAt(90, QStringLiteral("CatchUpScreen"));

    RecordListModel *movies = holders().watchingCubit().movies();
    // The position is stored on leaving the player, which may finish after the screen is back,
    // hence the wait. The checks after it rely on it.
    QTRY_COMPARE(movies->record(0).value(QStringLiteral("streamId")).toString(),
                 QStringLiteral("1003"));
    // Still three entries: the replay moved the old one and did not add a second for the same
    // movie.
    QCOMPARE(movies->rowCount(), 3);
    QCOMPARE(movies->record(0).value(QStringLiteral("sliderValue")).toDouble(), 90.0);
    QCOMPARE(movies->record(0).value(QStringLiteral("durationStrm")).toDouble(), 5400.0);
    // The former first card is now second, so the others kept their order behind the moved one.
    QCOMPARE(movies->record(1).value(QStringLiteral("streamId")).toString(),
             QStringLiteral("1001"));
    // The card went from index 2 to 0, and the focus has to go with the movie and not stay at its
    // old place in the row.
    QTRY_COMPARE(app().focusedItem()->property("title").toString(), QStringLiteral("Blue Horizon"));
    QCOMPARE(shown(QStringLiteral("catchUpMovies"))->property("currentIndex").toInt(), 0);
    QCOMPARE(unseenFocus(app()), QString());
}

// A replay resumes at the stored 1:05: left at once, the history keeps that
// place rather than the few seconds a replay from the start would store.
void TestLibraryScreens::replayLeftAtOnceKeepsTheLaterPlace()
{
    addWatched(true, QStringLiteral("1001"), QStringLiteral("The Long Night"), 65, 120);
    QVERIFY(m_window.pushNamed(QStringLiteral("/catchup"), QStringLiteral("CatchUpScreen")));
    QTRY_COMPARE(focusName(), QStringLiteral("tabMovies"));
    app().key(Qt::Key_Down);
    app().key(Qt::Key_Select);
    QTRY_COMPARE(focusName(), QStringLiteral("resumeButton"));
    // 65 seconds are one minute and five, with the seconds filled up to two digits.
    QCOMPARE(app().focusedItem()->property("text").toString(), QStringLiteral("Resume from 1:05"));
    app().key(Qt::Key_Select);
    QVERIFY(playing());
    // Attached only once the movie plays, so the single change awaited below is the one from
    // leaving the player.
    QSignalSpy stored(&holders().watchingCubit(), &StateHolderBase::stateChanged);
    app().key(Qt::Key_Escape);
    QVERIFY(app().waitForScreen(QStringLiteral("CatchUpScreen")));
    QTRY_COMPARE(stored.count(), 1);
    RecordListModel *movies = holders().watchingCubit().movies();
    // A start from the beginning would have stored a second or two here. Playing on can only make
    // the value larger, so 65 is the lower bound.
    QVERIFY2(movies->record(0).value(QStringLiteral("sliderValue")).toDouble() >= 65,
             qPrintable(movies->record(0).value(QStringLiteral("sliderValue")).toString()));
}

// An episode plays under "Episode N: title", and leaving it moves it to the
// front of the series row with its new position.
void TestLibraryScreens::replayedEpisodeMovesToFront()
{
    // The episode to be replayed is added first and is therefore the second card, so its move to
    // the front can be seen.
    addWatched(false, QStringLiteral("200212"), QStringLiteral("Overtime"), 5, 60);
    addWatched(false, QStringLiteral("200211"), QStringLiteral("Pilot"), 10, 60);
    QVERIFY(m_window.pushNamed(QStringLiteral("/catchup"), QStringLiteral("CatchUpScreen")));
    QTRY_COMPARE(focusName(), QStringLiteral("tabMovies"));
    app().key(Qt::Key_Right);
    QCOMPARE(focusName(), QStringLiteral("tabSeries"));
    QVERIFY(shown(QStringLiteral("catchUpSeries")));
    // The card nearest below the tab: the second.
    app().key(Qt::Key_Down);
    QCOMPARE(app().focusedItem()->property("title").toString(), QStringLiteral("Overtime"));
    // Starts before the card is opened, so everything logged on the way into the player and out
    // again is checked.
    LogCapture log;
    app().key(Qt::Key_Select);
    QTRY_COMPARE(focusName(), QStringLiteral("resumeButton"));
    // Starting over is chosen here instead of resuming, so the stored 5 s play no part in what
    // follows.
    app().key(Qt::Key_Down);
    QCOMPARE(focusName(), QStringLiteral("startOverButton"));
    app().key(Qt::Key_Select);
    QVERIFY(playing());
    QCOMPARE(shown(QStringLiteral("fullVideoTitle"))->property("text").toString(),
             QStringLiteral("Episode 2: Overtime"));
    leavePlayerAt(40, QStringLiteral("CatchUpScreen"));

    RecordListModel *series = holders().watchingCubit().series();
    QTRY_COMPARE(series->record(0).value(QStringLiteral("streamId")).toString(),
                 QStringLiteral("200212"));
    // 40 s replace the old 5 s, although the episode was started from the beginning.
    QCOMPARE(series->record(0).value(QStringLiteral("sliderValue")).toDouble(), 40.0);
    QVERIFY(log.lines().contains(QStringLiteral("DATA: position 40 s of 60 s")));
    // No line logged from opening the card to leaving the player may hold the account's password.
    QVERIFY(!log.anyLineContains(m_window.provider().password()));
    QVERIFY(shown(QStringLiteral("catchUpSeries")));
    QTRY_COMPARE(app().focusedItem()->property("title").toString(), QStringLiteral("Overtime"));
}

void TestLibraryScreens::longNamesShownCut_data()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("tab");
    // What the player puts before the name: nothing for a channel, the episode number for an entry
    // of the series row.
    QTest::addColumn<QString>("playerPrefix");
    QTest::newRow("live favourite")
        << u"/favourite"_qs << u"FavouriteScreen"_qs << u"tabLive"_qs << QString();
    QTest::newRow("continued episode")
        << u"/catchup"_qs << u"CatchUpScreen"_qs << u"tabSeries"_qs << u"Episode 1: "_qs;
}

// A name of a million characters without a blank, from a channel list or the
// history, shows cut on its card and over the player, and the keys that get
// there are answered at once.
void TestLibraryScreens::longNamesShownCut()
{
    QFETCH(QString, route);
    QFETCH(QString, screen);
    QFETCH(QString, tab);
    QFETCH(QString, playerPrefix);
    const QString name = DemoProvider::longTextsName(u"Lumaro News"_qs);
    if (tab == u"tabLive"_qs) {
        // The fault must be on while the channel is fetched, as that is when the long name enters
        // the favourite. It is cleared afterwards, so playing works with normal answers.
        QVERIFY(m_window.provider().setFault(QStringLiteral("long-texts@get_live_streams")));
        addFavourites({}, {}, {QStringLiteral("101")});
        QVERIFY(m_window.provider().clearFaults());
    } else {
        // Position 0 means there is nothing to resume, so select starts the player directly, as it
        // does for a channel.
        addWatched(false, QStringLiteral("200211"), name, 0, 60);
    }
    // The expected text is the start of the name plus an ellipsis. left() counts UTF-16 units, so
    // this agrees with a limit in bytes only while the name is plain ASCII.
    const QString shownName = name.left(qsizetype(kShownLineBytes)) + u"…"_qs;
    QVERIFY(m_window.pushNamed(route, screen));
    // The screens start on different tabs, favourites on live and catch up on movies, so any tab
    // will do before the walk to the right one.
    QTRY_VERIFY(focusName().startsWith(u"tab"_qs));
    QVERIFY(focusByKeys(Qt::Key_Right, tab));
    app().key(Qt::Key_Down);
    QCOMPARE(app().focusedItem()->property("title").toString(), shownName);
    app().key(Qt::Key_Select);
    QVERIFY(playing());
    // The prefix comes on top of the cut name; it does not use up part of the permitted length.
    QCOMPARE(shown(QStringLiteral("fullVideoTitle"))->property("text").toString(),
             playerPrefix + shownName);
    app().key(Qt::Key_Escape);
    QVERIFY(app().waitForScreen(screen));
    QTRY_COMPARE(app().focusedItem()->property("title").toString(), shownName);
}

// The broom forgets both tabs at once, whichever is shown.
void TestLibraryScreens::broomEmptiesBothTabs()
{
    addWatched(true, QStringLiteral("1001"), QStringLiteral("The Long Night"), 30, 120);
    addWatched(false, QStringLiteral("200211"), QStringLiteral("Pilot"), 10, 60);
    QVERIFY(m_window.pushNamed(QStringLiteral("/catchup"), QStringLiteral("CatchUpScreen")));
    QTRY_COMPARE(focusName(), QStringLiteral("tabMovies"));
    // Moves on to the series tab, so that the movies to be forgotten are on the page not shown.
    app().key(Qt::Key_Right);
    QVERIFY(focusByKeys(Qt::Key_Up, QStringLiteral("catchUpClear")));
    app().key(Qt::Key_Select);
    QTRY_COMPARE(holders().watchingCubit().movies()->rowCount(), 0);
    // No wait for the second list: both must be empty by the time the first is.
    QCOMPARE(holders().watchingCubit().series()->rowCount(), 0);
    // The broom keeps the focus although all cards are gone, and the tab does not change.
    QCOMPARE(focusName(), QStringLiteral("catchUpClear"));
    QVERIFY(shown(QStringLiteral("catchUpSeries")));
    QCOMPARE(shown(QStringLiteral("catchUpSeries"))->property("count").toInt(), 0);
    // The movies page is hidden at this point, so it is looked up with findIn(), as shown() would
    // give null.
    QCOMPARE(
        AppWindow::findIn(screen(), QStringLiteral("catchUpMovies"))->property("count").toInt(), 0);
}

// Every stop of both screens is seen as the arrows walk over them.
void TestLibraryScreens::everyStopSeenByKeys()
{
    // Two movies and at least one entry on every favourites page, so the walk meets cards
    // whichever tab it passes.
    addFavourites({QStringLiteral("1001"), QStringLiteral("1002")}, {QStringLiteral("2002")},
                  {QStringLiteral("101")});
    addWatched(true, QStringLiteral("1001"), QStringLiteral("The Long Night"), 30, 120);
    addWatched(true, QStringLiteral("1002"), QStringLiteral("Edge of Dawn"), 20, 120);
    // Begins downwards into the cards and returns to the tabs several times, so moves between the
    // two are covered as well as those along a row.
    const QList<Qt::Key> sweep = {Qt::Key_Down,  Qt::Key_Right, Qt::Key_Right, Qt::Key_Up,
                                  Qt::Key_Up,    Qt::Key_Left,  Qt::Key_Down,  Qt::Key_Right,
                                  Qt::Key_Right, Qt::Key_Down,  Qt::Key_Down,  Qt::Key_Left,
                                  Qt::Key_Up,    Qt::Key_Up,    Qt::Key_Up};
    QVERIFY(m_window.pushNamed(QStringLiteral("/favourite"), QStringLiteral("FavouriteScreen")));
    QTRY_COMPARE(unseenFocus(app()), QString());
    QCOMPARE(walkKeys(app(), sweep), QString());
    // Closes the first screen, so that the second is opened from home as a user would do it.
    QVERIFY(m_window.openHome());
    QVERIFY(m_window.pushNamed(QStringLiteral("/catchup"), QStringLiteral("CatchUpScreen")));
    QTRY_COMPARE(unseenFocus(app()), QString());
    QCOMPARE(walkKeys(app(), sweep), QString());
}

// From the home screen by keys alone: "Catch up" shows the watched movie with
// its share and plays it again; "Favourites" shows the channel and the movie,
// and each opens.
void TestLibraryScreens::libraryFromHomeByKeys()
{
    addWatched(true, QStringLiteral("1001"), QStringLiteral("The Long Night"), 30, 120);
    addFavourites({QStringLiteral("1001")}, {}, {QStringLiteral("101")});
    // The home screen shows its section tiles only after a load, and the walk below starts from
    // the live one.
    holders().liveCatyBloc().getCategories();
    holders().movieCatyBloc().getCategories();
    holders().seriesCatyBloc().getCategories();
    app().clearAndOpen(QStringLiteral("/welcome"));
    QVERIFY(app().waitForScreen(QStringLiteral("WelcomeScreen")));
    // Allows ten seconds, as the tile takes the focus only when the live categories have arrived.
    QTRY_COMPARE_WITH_TIMEOUT(focusName(), QStringLiteral("liveSectionTile"), 10000);

    QVERIFY(focusByKeys(Qt::Key_Right, QStringLiteral("favouritesEntry")));
    // "Catch up" lies directly above "Favourites", so one press up reaches it.
    app().key(Qt::Key_Up);
    QCOMPARE(focusName(), QStringLiteral("catchUpEntry"));
    app().key(Qt::Key_Select);
    QVERIFY(app().waitForScreen(QStringLiteral("CatchUpScreen")));
    QTRY_COMPARE(focusName(), QStringLiteral("tabMovies"));
    app().key(Qt::Key_Down);
    QQuickItem *card = app().focusedItem();
    QCOMPARE(card->property("title").toString(), QStringLiteral("The Long Night"));
    // 30 of 120 seconds. A quarter has an exact floating-point value, so a direct comparison is
    // possible.
    QCOMPARE(card->property("watchedShare").toDouble(), 0.25);
    app().key(Qt::Key_Select);
    QTRY_COMPARE(focusName(), QStringLiteral("resumeButton"));
    app().key(Qt::Key_Select);
    leavePlayerAt(60, QStringLiteral("CatchUpScreen"));
    // Left at 60 of 120 seconds, the share becomes a half. The focused card is asked for again,
    // since the row may have been rebuilt while the player was open.
    QTRY_COMPARE(app().focusedItem()->property("watchedShare").toDouble(), 0.5);
    app().key(Qt::Key_Escape);
    QVERIFY(app().waitForScreen(QStringLiteral("WelcomeScreen")));

    // Home gives the focus back to the entry it was left by, which the next step down depends on.
    QCOMPARE(focusName(), QStringLiteral("catchUpEntry"));
    app().key(Qt::Key_Down);
    QCOMPARE(focusName(), QStringLiteral("favouritesEntry"));
    app().key(Qt::Key_Select);
    QVERIFY(app().waitForScreen(QStringLiteral("FavouriteScreen")));
    QTRY_COMPARE(focusName(), QStringLiteral("tabLive"));
    app().key(Qt::Key_Down);
    QCOMPARE(app().focusedItem()->property("title").toString(), QStringLiteral("Lumaro News"));
    app().key(Qt::Key_Select);
    QVERIFY(playing());
    app().key(Qt::Key_Escape);
    QVERIFY(app().waitForScreen(QStringLiteral("FavouriteScreen")));
    // Back from the card to the live tab first: only from the row of tabs does right lead to the
    // movies page.
    app().key(Qt::Key_Up);
    app().key(Qt::Key_Right);
    QCOMPARE(focusName(), QStringLiteral("tabMovies"));
    app().key(Qt::Key_Down);
    QCOMPARE(app().focusedItem()->property("title").toString(), QStringLiteral("The Long Night"));
    app().key(Qt::Key_Select);
    // A movie among the favourites opens its details, unlike the channel before it, which plays at
    // once.
    QVERIFY(app().waitForScreen(QStringLiteral("MovieContent")));
    QTRY_COMPARE(focusName(), QStringLiteral("watchNow"));
    app().key(Qt::Key_Escape);
    QVERIFY(app().waitForScreen(QStringLiteral("FavouriteScreen")));
    // The tab and the card under the focus are kept while the details screen is on top.
    QCOMPARE(app().focusedItem()->property("title").toString(), QStringLiteral("The Long Night"));
    app().key(Qt::Key_Escape);
    QVERIFY(app().waitForScreen(QStringLiteral("WelcomeScreen")));
    QCOMPARE(focusName(), QStringLiteral("favouritesEntry"));
}

QTEST_MAIN(TestLibraryScreens)
#include "test_library_screens.moc"
