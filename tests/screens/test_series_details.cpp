/*
 * Drives the series details screen and the seasons screen in the real application window, with key
 * presses against a demo provider, and checks what the items, the logic object and the watching
 * history hold afterwards. Each test starts from the home screen with an empty history, pushes a
 * details screen through the navigator, and mostly goes on to the seasons screen by the select
 * key. The window and the compiled details component are made once and shared by the tests. Focus
 * and screen changes settle in the event loop, so a test waits for the expected focus before it
 * sends the next key.
 */
#include "app/state_holders.h"
#include "logic/blocs/auth/auth_bloc.h"
#include "logic/blocs/categories/channels/channels_bloc.h"
#include "logic/cubits/watch/watching_cubit.h"
#include "logic/models/record_list_model.h"
#include "presentation/screens/player/full_video_screen_logic.h"
#include "presentation/screens/series/serie_seasons_logic.h"
#include "support/focus_walk.h"
#include "support/log_capture.h"
#include "support/signed_in_window.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// A statically linked QML plugin has to be referenced by the executable. Without this the linker
// may drop it and the module's types would not be registered.
Q_IMPORT_QML_PLUGIN(LumaroPlugin)

using namespace std::chrono_literals;

namespace {

// The demo series whose answer lists season 2 before season 1.
const QString kSeriesName = QStringLiteral("Night Shift");
const QString kSeriesId = QStringLiteral("2002");
const QString kCategoryId = QStringLiteral("20");

} // namespace

// The series details and the seasons and episodes screens against the demo
// provider, driven by keys.
class TestSeriesDetails : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs initTestCase once before the tests, and init and cleanup around each of them.
    // The slots after these three are the tests themselves, run in the order they are declared.
    void initTestCase();
    void init();
    void cleanup();

    void detailsShownAndSeasonsInAnswerOrder();
    void focusMovesTheEpisodeListAndKeepsTheHighlight();
    void episodePlayedByKeysIsRecorded();
    void storedEpisodesShowAndResume();
    void seriesWithoutEpisodesSaysSo();
    void everyStopSeenByKeys();

private:
    // Asks the window again at every call, so the result follows navigation. An item looked up
    // through it belongs to the screen that was in front at that moment.
    [[nodiscard]] QQuickItem *screen() const { return m_app->currentScreen(); }
    // Searches the front screen's object tree for the logic object. It gives null when there is no
    // screen or when the screen in front has no such object, as on the details screen.
    [[nodiscard]] SerieSeasonsLogic *seasonsLogic() const
    {
        return screen() ? screen()->findChild<SerieSeasonsLogic *>() : nullptr;
    }
    // Pushes the details of the series as the series grid does.
    void openDetails(const QString &categoryId = kCategoryId, const QString &seriesId = kSeriesId,
                     const QString &name = kSeriesName);
    // A continue-watching entry of an episode of the series.
    void storeWatched(const QString &episodeId, double position);

    // From the details, "watch Now" by the select key.
    void openSeasons();

    // Members are destroyed in reverse order, so the component goes before the window whose engine
    // it was created with. m_app only points into m_window and owns nothing.
    SignedInWindow m_window;
    AppWindow *m_app = nullptr;
    std::unique_ptr<QQmlComponent> m_details;
};

void TestSeriesDetails::initTestCase()
{
    // A failure in initTestCase makes Qt Test skip the tests, so they can use m_app and m_details
    // without checking them.
    QVERIFY(m_window.start());
    m_app = &m_window.app();
    m_details = std::make_unique<QQmlComponent>(
        &m_app->engine(),
        QUrl(QStringLiteral("qrc:/Lumaro/presentation/screens/series/SerieContent.qml")));
    // A component from a qrc address is loaded synchronously by default, so it must be ready at
    // once. The error string puts the QML errors into the test output.
    QVERIFY2(m_details->isReady(), qPrintable(m_details->errorString()));
}

void TestSeriesDetails::init()
{
    m_app->clearAndOpen(QStringLiteral("/home"));
    QVERIFY(m_app->waitForScreen(QStringLiteral("home")));
    // waitFor runs an event loop until the task is done, so no entry of an earlier test is left
    // when the next one begins.
    QCoro::waitFor(StateHolders::instance().watchingCubit().clearData());
}

void TestSeriesDetails::cleanup()
{
    // Going home first takes down the test's screens, so QML warnings raised while they close are
    // also in the list compared below.
    m_app->clearAndOpen(QStringLiteral("/home"));
    QVERIFY(m_app->waitForScreen(QStringLiteral("home")));
    QCOMPARE(m_app->qmlWarnings(), QStringList());
}

void TestSeriesDetails::openDetails(const QString &categoryId, const QString &seriesId,
                                    const QString &name)
{
    const RecordHandle serie =
        m_window.catalogueRecord(categoryId, ChannelsBloc::Series, QStringLiteral("name"), name);
    // QVERIFY returns only from the function it stands in. A failure here ends openDetails but not
    // its caller, which is why callers check currentTestFailed() before they go on.
    QVERIFY(serie.valid());
    const QVariantMap args{{QStringLiteral("seriesId"), seriesId},
                           {QStringLiteral("serie"), QVariant::fromValue(serie)}};
    QQuickItem *pushed = nullptr;
    // invokeMethod finds the function by its name and argument types and returns false when
    // nothing matches, which fails here. The last argument, an invalid QVariant, reaches QML as
    // undefined.
    QVERIFY(QMetaObject::invokeMethod(m_app->navigator(), "push",
                                      Q_RETURN_ARG(QQuickItem *, pushed),
                                      Q_ARG(QVariant, QVariant::fromValue(m_details.get())),
                                      Q_ARG(QVariant, args), Q_ARG(QVariant, QVariant())));
    QVERIFY(m_app->waitForScreen(QStringLiteral("SerieContent")));
}

void TestSeriesDetails::storeWatched(const QString &episodeId, double position)
{
    const QString address =
        m_window.provider()
            .streamUrl(QStringLiteral("series"), episodeId + QStringLiteral(".mp4"))
            .toString();
    // The duration is fixed at 60, so the position decides the share seen: 30 gives 0.5 and 59
    // nearly the whole episode.
    QCoro::waitFor(StateHolders::instance().watchingCubit().addSerie(
        WatchingModel(episodeId.toStdString(), "", "", position, 60, address.toStdString())));
}

void TestSeriesDetails::openSeasons()
{
    openDetails();
    QVERIFY(!QTest::currentTestFailed());
    // The select key goes to whichever item has the focus, so it must not be sent before the
    // button has it.
    QTRY_COMPARE(m_app->focusedItem()->objectName(), QStringLiteral("watchNow"));
    m_app->key(Qt::Key_Select);
    QVERIFY(m_app->waitForScreen(QStringLiteral("SerieSeasons")));
    QVERIFY(seasonsLogic());
}

// The details appear with "watch Now" focused, the release date as it came
// and the stars of the rating; a double select opens one seasons screen, whose
// seasons keep the answer's order, the first selected. The backdrop cycles on
// the screen in front only.
void TestSeriesDetails::detailsShownAndSeasonsInAnswerOrder()
{
    openDetails();
    QVERIFY(!QTest::currentTestFailed());
    QTRY_COMPARE(m_app->focusedItem()->objectName(), QStringLiteral("watchNow"));
    const QQuickItem *name = AppWindow::findIn(screen(), QStringLiteral("serieName"));
    QVERIFY(name && name->isVisible());
    QCOMPARE(name->property("text").toString(), kSeriesName);
    QVERIFY(!AppWindow::findIn(screen(), QStringLiteral("watchTrailer"))->isVisible());
    const QQuickItem *released = AppWindow::findIn(screen(), QStringLiteral("serieReleaseDate"));
    QVERIFY(released && released->isVisible());
    // As the movie details show theirs.
    QCOMPARE(AppWindow::findIn(released, QStringLiteral("infoValue"))->property("text").toString(),
             QStringLiteral("01 Sep, 2022"));
    // A rating of 7 is not scaled: all five stars are full.
    const QQuickItem *poster = AppWindow::findIn(screen(), QStringLiteral("seriePoster"));
    QVERIFY(poster && poster->isVisible());
    // Counts the stars whose fill is exactly 1.0. A partly filled star would not count and would
    // leave the number below five.
    const QList<QQuickItem *> stars =
        AppWindow::findIn(poster, QStringLiteral("ratingStars"))->childItems();
    QCOMPARE(std::count_if(
                 stars.begin(), stars.end(),
                 [](const QQuickItem *star) { return star->property("fill").toDouble() == 1.0; }),
             5);
    // The pointer is kept for the last check of this test, made when the seasons screen covers
    // this one. The details screen stays on the stack, so the item still exists then.
    QQuickItem *backdrop = AppWindow::findIn(screen(), QStringLiteral("serieBackdrop"));
    QVERIFY(backdrop && backdrop->property("cycling").toBool());
    const int depth = m_app->depth();

    // Both presses are sent with no wait between them. The depth taken before may grow by one
    // only, so a second push would show.
    m_app->key(Qt::Key_Select);
    m_app->key(Qt::Key_Select);
    QVERIFY(m_app->waitForScreen(QStringLiteral("SerieSeasons")));
    QCOMPARE(m_app->depth(), depth + 1);
    SerieSeasonsLogic *logic = seasonsLogic();
    QCOMPARE(logic->seasons(), QStringList({QStringLiteral("2"), QStringLiteral("1")}));
    // The object name of a season carries its number, not its row: season_1 is the second row
    // here. The name of an episode carries its row, counted from 0.
    const QQuickItem *season = AppWindow::findIn(screen(), QStringLiteral("season_1"));
    QVERIFY(season);
    QCOMPARE(AppWindow::findIn(season, QStringLiteral("seasonText"))->property("text").toString(),
             QStringLiteral("1 SEASON"));
    // The selected season is an index into seasons(), so 0 stands for season "2".
    QCOMPARE(logic->selectedSeason(), 0);
    QCOMPARE(logic->episodes()->rowCount(), 1);
    QCOMPARE(logic->episodes()->index(0).data(EpisodeListModel::TitleRole).toString(),
             QStringLiteral("Dawn"));
    QCOMPARE(logic->episodes()->index(0).data(EpisodeListModel::DurationRole).toString(),
             QStringLiteral(" 01m "));
    QQuickItem *seasonsBackdrop = AppWindow::findIn(screen(), QStringLiteral("seasonsBackdrop"));
    QVERIFY(seasonsBackdrop && seasonsBackdrop->property("cycling").toBool());
    // Polled, since the covered screen may stop its backdrop a little after the new screen is in
    // front.
    QTRY_VERIFY(!backdrop->property("cycling").toBool());
}

// Down on the seasons shows season 1 without a select; the highlight stays at
// its position across seasons, and past a shorter season none is highlighted.
void TestSeriesDetails::focusMovesTheEpisodeListAndKeepsTheHighlight()
{
    openSeasons();
    QVERIFY(!QTest::currentTestFailed());
    SerieSeasonsLogic *logic = seasonsLogic();
    QTRY_COMPARE(m_app->focusedItem()->objectName(), QStringLiteral("season_2"));
    m_app->key(Qt::Key_Down);
    QTRY_COMPARE(m_app->focusedItem()->objectName(), QStringLiteral("season_1"));
    QCOMPARE(logic->selectedSeason(), 1);
    QCOMPARE(logic->episodes()->rowCount(), 2);
    // The second episode of season 1 has info as an empty list.
    QCOMPARE(logic->episodes()->index(1).data(EpisodeListModel::TitleRole).toString(),
             QStringLiteral("Episode 2"));

    m_app->key(Qt::Key_Right);
    // Which row takes the focus is left open. From episode_0 the down key leads to episode_1, and
    // on episode_1, the last of two rows, it has nowhere further to go.
    QTRY_VERIFY(m_app->focusedItem()->objectName().startsWith(u"episode_"));
    m_app->key(Qt::Key_Down);
    QTRY_COMPARE(m_app->focusedItem()->objectName(), QStringLiteral("episode_1"));
    QCOMPARE(logic->highlightedEpisode(), 1);

    m_app->key(Qt::Key_Left);
    QTRY_VERIFY(m_app->focusedItem()->objectName().startsWith(u"season_"));
    // Left may land on either season. Up is pressed only from season_1, so both cases end on
    // season_2, which is index 0.
    if (m_app->focusedItem()->objectName() == QStringLiteral("season_1"))
        m_app->key(Qt::Key_Up);
    QTRY_COMPARE(logic->selectedSeason(), 0);
    QCOMPARE(logic->episodes()->rowCount(), 1);
    // The highlight keeps index 1 although this season has a single row, index 0. No card matches
    // it, so the card of row 0 must not be highlighted.
    QCOMPARE(logic->highlightedEpisode(), 1);
    const QQuickItem *card = AppWindow::findIn(screen(), QStringLiteral("episode_0"));
    QVERIFY(card);
    QVERIFY(!card->property("highlighted").toBool());
}

// An episode chosen by keys plays; the player's back button hands back the
// position, which the watching history records under the episode's id and
// whole address, while the log shows the address without the password.
void TestSeriesDetails::episodePlayedByKeysIsRecorded()
{
    openSeasons();
    QVERIFY(!QTest::currentTestFailed());
    QTRY_COMPARE(m_app->focusedItem()->objectName(), QStringLiteral("season_2"));
    m_app->key(Qt::Key_Right);
    QTRY_COMPARE(m_app->focusedItem()->objectName(), QStringLiteral("episode_0"));
    // Capturing starts just before the episode is chosen and lasts to the end of the test, so it
    // covers the player's opening and the position handed back.
    LogCapture log;
    m_app->key(Qt::Key_Select);
    QVERIFY(m_app->waitForScreen(QStringLiteral("fullVideoScreen")));
    // The address is spelled out here instead of taken from streamUrl, so the stored entry is
    // compared with an independent value.
    const QString address =
        m_window.provider().baseUrl() + QStringLiteral("/series/demo/demo-pass/200221.mp4");
    // The password's segment is emptied and its slashes stay, hence the double slash. contains()
    // on a string list needs a whole line to be equal, not a part of one.
    QVERIFY(log.lines().contains(QStringLiteral("Link: ") + m_window.provider().baseUrl() +
                                 QStringLiteral("/series/demo//200221.mp4")));
    QVERIFY(!log.anyLineContains(QStringLiteral("demo-pass")));

    QQuickItem *spinner = m_app->find(QStringLiteral("fullVideoSpinner"));
    QTRY_VERIFY_WITH_TIMEOUT(spinner && !spinner->isVisible(), 20000);
    QQuickItem *back = m_app->find(QStringLiteral("fullVideoBack"));
    QVERIFY(back);
    m_app->click(back);
    QVERIFY(m_app->waitForScreen(QStringLiteral("SerieSeasons")));

    WatchingCubit &watching = StateHolders::instance().watchingCubit();
    // The entry may arrive after the seasons screen is back, so this polls. init() emptied the
    // history, so the first entry is the one from this playback.
    QTRY_VERIFY(!watching.state()->seriesList.empty());
    const WatchingModel &entry = watching.state()->seriesList.front();
    QCOMPARE(QString::fromUtf8(entry.streamId()), QStringLiteral("200221"));
    QCOMPARE(QString::fromUtf8(entry.stream()), address);
    QCOMPARE(QString::fromUtf8(entry.title()), QStringLiteral("Dawn"));
    QVERIFY(entry.durationStrm() > 0);
    QVERIFY(log.anyLineContains(QStringLiteral("DATA: position ")));
    QCOMPARE(m_app->focusedItem()->objectName(), QStringLiteral("episode_0"));
}

// Each episode shows what the history holds: half of "Dawn" seen, the
// "Pilot" to its end. "Dawn" asks and resumes at 0:30; the watched "Pilot"
// plays from the beginning without asking.
void TestSeriesDetails::storedEpisodesShowAndResume()
{
    // Both entries are stored before the screen opens: 30 of 60 must show as progress 0.5 and not
    // watched, while 59 of 60 already counts as watched, short of the full length.
    storeWatched(QStringLiteral("200221"), 30);
    storeWatched(QStringLiteral("200211"), 59);
    openSeasons();
    QVERIFY(!QTest::currentTestFailed());
    QTRY_COMPARE(m_app->focusedItem()->objectName(), QStringLiteral("season_2"));
    m_app->key(Qt::Key_Right);
    QTRY_COMPARE(m_app->focusedItem()->objectName(), QStringLiteral("episode_0"));
    QQuickItem *dawn = m_app->focusedItem();
    QCOMPARE(dawn->property("progress").toDouble(), 0.5);
    QVERIFY(!dawn->property("watched").toBool());
    QVERIFY(AppWindow::findIn(dawn, QStringLiteral("episodeProgress"))->isVisible());

    m_app->key(Qt::Key_Select);
    // The focus may be on no item while the question opens, so null is checked on each poll before
    // the name is read.
    QTRY_VERIFY(m_app->focusedItem() && m_app->focusedItem()->objectName() == u"resumeButton");
    QCOMPARE(m_app->focusedItem()->property("text").toString(), QStringLiteral("Resume from 0:30"));
    m_app->key(Qt::Key_Select);
    FullVideoScreenLogic *player = m_app->playingFullVideo();
    QVERIFY(player);
    // Playback runs on while the test looks, so the position may be past 30 but not before it.
    QVERIFY2(player->sliderPosition() >= 30, qPrintable(QString::number(player->sliderPosition())));
    m_app->key(Qt::Key_Escape);
    QVERIFY(m_app->waitForScreen(QStringLiteral("SerieSeasons")));
    QTRY_COMPARE(m_app->focusedItem()->objectName(), QStringLiteral("episode_0"));
    // The card is taken from the current focus again, not from the earlier pointer. Progress above
    // 0.5 shows that the new position replaced the stored 30.
    QTRY_VERIFY(m_app->focusedItem()->property("progress").toDouble() > 0.5);

    m_app->key(Qt::Key_Left);
    QTRY_COMPARE(m_app->focusedItem()->objectName(), QStringLiteral("season_2"));
    m_app->key(Qt::Key_Down);
    QTRY_COMPARE(m_app->focusedItem()->objectName(), QStringLiteral("season_1"));
    m_app->key(Qt::Key_Right);
    QTRY_VERIFY(m_app->focusedItem()->objectName().startsWith(u"episode_"));
    // Up is needed only when the focus came to the second row.
    if (m_app->focusedItem()->objectName() != u"episode_0")
        m_app->key(Qt::Key_Up);
    QTRY_COMPARE(m_app->focusedItem()->objectName(), QStringLiteral("episode_0"));
    QQuickItem *pilot = m_app->focusedItem();
    QVERIFY(pilot->property("watched").toBool());
    QVERIFY(AppWindow::findIn(pilot, QStringLiteral("watchedMark"))->isVisible());
    m_app->key(Qt::Key_Select);
    player = m_app->playingFullVideo();
    QVERIFY(player);
    // Resuming would start near 59, so a position under 30 shows a start from the beginning and
    // leaves room for the seconds already played.
    QVERIFY2(player->sliderPosition() < 30, qPrintable(QString::number(player->sliderPosition())));
}

// A series whose answer has no episodes yet shows its details and says so
// where "watch Now" would be.
void TestSeriesDetails::seriesWithoutEpisodesSaysSo()
{
    openDetails(QStringLiteral("22"), QStringLiteral("2202"), QStringLiteral("Coming Soon"));
    QVERIFY(!QTest::currentTestFailed());
    const QQuickItem *none = nullptr;
    // The lookup is repeated on every poll, because the item may become visible only when the
    // provider's answer is in. Once this passes, none is set and can be used below.
    QTRY_VERIFY((none = AppWindow::findIn(screen(), QStringLiteral("serieNoEpisodes"))) &&
                none->isVisible());
    QCOMPARE(none->property("text").toString(), QStringLiteral("No episodes yet"));
    // An answer without episodes is not a failed request, so the failure text has to stay hidden.
    QVERIFY(!AppWindow::findIn(screen(), QStringLiteral("serieFailed"))->isVisible());
    QVERIFY(!AppWindow::findIn(screen(), QStringLiteral("watchNow"))->isVisible());
    QCOMPARE(AppWindow::findIn(screen(), QStringLiteral("serieName"))->property("text").toString(),
             QStringLiteral("Coming Soon"));
}

// Every stop the arrows reach on both screens is shown and marked.
void TestSeriesDetails::everyStopSeenByKeys()
{
    openDetails();
    QVERIFY(!QTest::currentTestFailed());
    QTRY_COMPARE(m_app->focusedItem()->objectName(), QStringLiteral("watchNow"));
    // An empty string from walkKeys means that no stop on the walk was found hidden or unmarked.
    // Otherwise the comparison prints what it returned.
    QCOMPARE(walkKeys(*m_app, {Qt::Key_Up, Qt::Key_Right, Qt::Key_Right, Qt::Key_Left, Qt::Key_Left,
                               Qt::Key_Down, Qt::Key_Down}),
             QString());
    // openSeasons pushes a details screen of its own, so the one walked above stays beneath it
    // until cleanup clears the stack.
    openSeasons();
    QVERIFY(!QTest::currentTestFailed());
    QTRY_COMPARE(unseenFocus(*m_app), QString());
    QCOMPARE(walkKeys(*m_app, {Qt::Key_Down, Qt::Key_Right, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up,
                               Qt::Key_Up, Qt::Key_Up, Qt::Key_Left, Qt::Key_Up, Qt::Key_Up,
                               Qt::Key_Right, Qt::Key_Right, Qt::Key_Down}),
             QString());
}

// Generates main(), which creates the application object and runs the test class. The moc output
// is included after it because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(TestSeriesDetails)
#include "test_series_details.moc"
