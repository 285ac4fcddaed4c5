/*
 * Exercises the holders of the favourites and watching lists against real storage in a temporary
 * folder. An add or remove on a holder is expected to reach three places: its in-memory state, the
 * row model built over that state, and the stored list under a key that starts with the user name;
 * the tests compare them after a change. Storage is opened once and shared by the whole run, so
 * before each test the keys are emptied and "alice" is signed in again. Calls that return a
 * coroutine are waited for directly, while calls that take handles, maps or script values are
 * followed through the stateChanged signal.
 */
#include "logic/cubits/favorites/favorites_cubit.h"
#include "logic/cubits/watch/watching_cubit.h"
#include "logic/models/channel_list_model.h"
#include "logic/models/search_filter.h"
#include "repository/locale/favorites.h"
#include "repository/locale/key_value_store.h"
#include "repository/locale/locale.h"
#include "repository/locale/storage.h"
#include "repository/locale/watching.h"
#include "repository/models/json_dump.h"
#include "repository/models/record_lists.h"
#include "support/data_folder.h"
#include "support/log_capture.h"
#include "support/model_changes.h"
#include "support/raw_records.h"

#include <QJSEngine>
#include <QTest>

#include <memory>

namespace {

// The name given here becomes the prefix of the storage keys, so "alice" must match the entries of
// listKeys. A failing QVERIFY marks the test as failed but returns only from this helper, and the
// caller runs on.
void signIn(const char *user)
{
    // The account is built as a server answer and parsed by fromJsonText, so saveUser receives a
    // model read the same way as a reply.
    const nlohmann::json account{{"user_info", {{"username", user}, {"password", "pw"}}},
                                 {"server_info", {{"url", "host.test"}}}};
    QVERIFY(QCoro::waitFor(
        LocaleApi().saveUser(UserModel::fromJsonText(account.dump(), "http://host.test"))));
}

// The id is pasted into the JSON unescaped, between quotes, so live("11") gives the name "Channel
// 11" and a stream_id sent as text. The list reader is used because it is what yields records, and
// at(0) throws if it yields none.
ChannelLive live(const char *id)
{
    return readChannelLiveList(std::string(R"([{"name": "Channel )") + id + R"(", "stream_id": ")" +
                               id + "\"}]")
        .at(0);
}

// Here the stream_id is pasted without quotes, so it arrives as a JSON number: movie("7") sends 7
// and the tests expect "7" back. An id that is not a number would make the text invalid JSON.
ChannelMovie movie(const char *id)
{
    return readChannelMovieList(std::string(R"([{"name": "Movie )") + id +
                                R"(", "stream_icon": "http://i/)" + id + R"(.png", "stream_id": )" +
                                id + "}]")
        .at(0);
}

// No cover is sent, which the cover column check in favouritesAddAndRemove relies on.
ChannelSerie serie(const char *id)
{
    return readChannelSerieList(std::string(R"([{"name": "Serie )") + id + R"(", "series_id": ")" +
                                id + "\"}]")
        .at(0);
}

// The duration is fixed at 6000 and only the position varies, so tests can tell an updated entry
// from its older copy by sliderValue alone.
WatchingModel entry(const char *id, double position)
{
    return WatchingModel(id, "http://i/w.jpg", std::string("Title ") + id, position, 6000,
                         std::string("http://h/movie/u/p/") + id + ".mp4");
}

// One overload for each record type lets ids() work on lists whose id has a different name, or may
// be absent.
std::string_view idOf(const ChannelLive &record)
{
    return record.stream_id();
}

// A movie may come without an id; the placeholder makes such a row visible in a failed comparison
// instead of passing for an empty id.
std::string_view idOf(const ChannelMovie &record)
{
    return record.stream_id().value_or("<none>");
}

std::string_view idOf(const ChannelSerie &record)
{
    return record.series_id();
}

std::string_view idOf(const WatchingModel &record)
{
    return record.streamId();
}

// Gives the ids in list order, so one comparison checks content, order and duplicates together.
template <class Record> QStringList ids(const std::vector<Record> &list)
{
    QStringList result;
    // A string_view need not end in a null byte, so the length is passed along with the pointer.
    for (const Record &record : list)
        result << QString::fromUtf8(idOf(record).data(), qsizetype(idOf(record).size()));
    return result;
}

// A stored list under its key, as its text.
QString storedList(const char *key)
{
    // The list is kept as one JSON text, not as structured values, which is what allows byte for
    // byte comparison. A missing key gives a null QString, which differs from a stored "[]".
    const auto stored = favoritesLocale().read(key);
    return stored ? QString::fromStdString(stored->get<std::string>()) : QString();
}

// A script engine that sees the objects under their names; they stay C++'s.
void expose(QJSEngine &engine, const std::vector<std::pair<QString, QObject *>> &objects)
{
    // The objects are parentless locals of the tests. Without C++ ownership set first, the engine
    // could delete them when it collects garbage, and they would then be destroyed a second time
    // at the end of their scope.
    for (const auto &[name, object] : objects) {
        QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
        engine.globalObject().setProperty(name, engine.newQObject(object));
    }
}

// Every key these tests may write for alice: init() removes them and noAccountStillEmits() checks
// that none came back. A further stored list needs its key here, or its content leaks from one
// test into the next.
const char *const listKeys[] = {"alice-fav-lives",    "alice-fav-movies",   "alice-fav-series",
                                "alice-watch-movies", "alice-watch-series", "alice-watch-live"};

} // namespace

// Qt Test runs the private slots in the order of declaration, with init() before and cleanup()
// after each test function. The locales are members shared by the tests; the holders are locals,
// so each test starts with fresh state.
class TestListCubits : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void favouritesAddAndRemove();
    void favouriteDuplicates();
    void favouritesFromHandles();
    void favouriteFromARowStoredAsSent();
    void scriptSideOfTheHolders();
    void watchingMovesEntryToFront();
    void watchingSeriesKeepMovies();
    void watchingClearThenReload();
    void watchingFromQml();
    void noAccountStillEmits();
    void listsSurviveNewHolders();

private:
    // Held for the whole run, as the opened storage lives in it; being declared first, it is also
    // the last member destroyed.
    std::unique_ptr<TemporaryDataFolder> m_folder;
    // Renewed for each test, so the lines a test sees are its own.
    std::unique_ptr<LogCapture> m_log;
    FavoriteLocale m_favoritesLocale;
    WatchingLocale m_watchingLocale;
};

// The folder has to exist before storage opens, so that the data lands there.
void TestListCubits::initTestCase()
{
    m_folder = std::make_unique<TemporaryDataFolder>();
    QCoro::waitFor(openStorage());
}

void TestListCubits::init()
{
    // Keys are removed one by one because storage stays open between tests.
    for (const char *key : listKeys)
        QCoro::waitFor(favoritesLocale().remove(key));
    // Signing in comes before the capture starts, so anything it logs stays out of the lines a
    // test checks. It also undoes the logout of noAccountStillEmits().
    signIn("alice");
    m_log = std::make_unique<LogCapture>();
}

void TestListCubits::cleanup()
{
    // Ends the capture before the next init() builds another; assigning the new one directly would
    // have two alive for a moment.
    m_log.reset();
}

void TestListCubits::favouritesAddAndRemove()
{
    // The watchers below are attached before the first change, since they count signals from then
    // on.
    FavoritesCubit cubit(m_favoritesLocale);
    QSignalSpy emitted(&cubit, &StateHolderBase::stateChanged);
    ModelChanges movieRows(cubit.movies());
    ModelChanges serieRows(cubit.series());
    ModelChanges liveRows(cubit.lives());

    // New favourites go in front: 7, then 8, reads as 8, 7 in the state, in storage and in the
    // rows.
    QCoro::waitFor(cubit.addMovie(movie("7"), true));
    QCoro::waitFor(cubit.addMovie(movie("8"), true));
    QCOMPARE(ids(cubit.state()->moviesList), QStringList({"8", "7"}));
    QVERIFY(cubit.state()->livesList.empty());
    QVERIFY(cubit.state()->seriesList.empty());
    QCOMPARE(ids(QCoro::waitFor(m_favoritesLocale.getFavMovies())), QStringList({"8", "7"}));
    QCOMPARE(columnOf(cubit.movies(), "stream_id"), QStringList({"8", "7"}));
    QCOMPARE(columnOf(cubit.movies(), "name"), QStringList({"Movie 8", "Movie 7"}));
    QCOMPARE(columnOf(cubit.movies(), "stream_icon"),
             QStringList({"http://i/8.png", "http://i/7.png"}));
    QVERIFY(cubit.isFavoriteMovie("7"));
    QVERIFY(!cubit.isFavoriteMovie("9"));

    QCoro::waitFor(cubit.addSerie(serie("5"), true));
    QCoro::waitFor(cubit.addLive(live("11"), true));
    QVERIFY(cubit.isFavoriteSerie("5"));
    QVERIFY(cubit.isFavoriteLive("11"));
    // The serie stored as 5 must not answer for a live channel with the same id, because the three
    // lists are looked up separately.
    QVERIFY(!cubit.isFavoriteLive("5"));
    // The record came without a cover, and its column reads as the text "null".
    QCOMPARE(columnOf(cubit.series(), "cover"), QStringList({"null"}));

    // False as second argument removes by id: a newly built movie("7") is enough, it need not be
    // the object that was added.
    QCoro::waitFor(cubit.addMovie(movie("7"), false));
    QCOMPARE(ids(cubit.state()->moviesList), QStringList({"8"}));
    QCOMPARE(ids(cubit.state()->seriesList), QStringList({"5"}));
    QCOMPARE(ids(cubit.state()->livesList), QStringList({"11"}));
    QCOMPARE(ids(QCoro::waitFor(m_favoritesLocale.getFavMovies())), QStringList({"8"}));
    QVERIFY(!cubit.isFavoriteMovie("7"));

    // Removing what is not there still stores and emits the same list.
    const int emissionsBefore = int(emitted.size());
    QCoro::waitFor(cubit.addLive(live("99"), false));
    QCOMPARE(emitted.size(), emissionsBefore + 1);
    QCOMPARE(ids(cubit.state()->livesList), QStringList({"11"}));
    // Four adds, the removal of movie 7 and the removal of the absent 99 make six signals.
    QCOMPARE(emitted.size(), 6);

    QCOMPARE(movieRows.inserted.size(), 2);
    QCOMPARE(movieRows.removed.size(), 1);
    // A reset would throw away scroll position and cells in a view, so changes to a list have to
    // arrive as row insertions and removals.
    QCOMPARE(movieRows.reset.size() + serieRows.reset.size() + liveRows.reset.size(), 0);
    QVERIFY(m_log->lines().isEmpty());
}

void TestListCubits::favouriteDuplicates()
{
    FavoritesCubit cubit(m_favoritesLocale);
    ModelChanges serieRows(cubit.series());
    ModelChanges liveRows(cubit.lives());

    // The cubit does not check: a second add puts a second copy in front.
    QCoro::waitFor(cubit.addLive(live("11"), true));
    QCoro::waitFor(cubit.addLive(live("11"), true));
    QCOMPARE(ids(cubit.state()->livesList), QStringList({"11", "11"}));
    QCOMPARE(liveRows.tester.model()->rowCount(), 2);

    // The list grows 5, then 6 5, then 5 6 5, then 7 5 6 5. Removing 5 takes out both copies and
    // leaves 7 6. As 6 stands between the copies, they cannot go as one range, which is why two
    // removals are expected.
    QCoro::waitFor(cubit.addSerie(serie("5"), true));
    QCoro::waitFor(cubit.addSerie(serie("6"), true));
    QCoro::waitFor(cubit.addSerie(serie("5"), true));
    QCoro::waitFor(cubit.addSerie(serie("7"), true));
    QCoro::waitFor(cubit.addSerie(serie("5"), false));
    QCOMPARE(ids(cubit.state()->seriesList), QStringList({"7", "6"}));
    QCOMPARE(columnOf(cubit.series(), "series_id"), QStringList({"7", "6"}));
    QCOMPARE(ids(QCoro::waitFor(m_favoritesLocale.getFavSeries())), QStringList({"7", "6"}));
    QCOMPARE(serieRows.removed.size(), 2); // rows 0 and 2, not neighbours
    QCOMPARE(serieRows.reset.size(), 0);
}

// Uses the overloads that take a RecordHandle. Nothing is returned to wait on here, so the test
// waits for the signal; QSignalSpy::wait() only notices signals sent after it starts.
void TestListCubits::favouritesFromHandles()
{
    FavoritesCubit cubit(m_favoritesLocale);
    QSignalSpy emitted(&cubit, &StateHolderBase::stateChanged);

    cubit.addMovie(RecordHandle(movie("7")), true);
    QVERIFY(emitted.wait());
    QCOMPARE(ids(cubit.state()->moviesList), QStringList({"7"}));
    // The handle is taken from the row and used again after that row is gone, so it has to keep
    // its record usable by itself.
    const RecordHandle stored = cubit.movies()->record(0);
    QCOMPARE(stored.value("name").toString(), "Movie 7");

    cubit.addMovie(stored, false);
    QVERIFY(emitted.wait());
    QVERIFY(cubit.state()->moviesList.empty());
    QVERIFY(m_log->lines().isEmpty());

    // A record of another kind, or none, changes nothing.
    cubit.addLive(stored, true);
    cubit.addSerie(RecordHandle(), true);
    QCOMPARE(m_log->lines(), QStringList({"Error: Fav Lives: not a live channel",
                                          "Error: Fav Series: not a series"}));
    // Only the add and the removal of movie 7 were signalled; both refused calls left the count
    // alone.
    QCOMPARE(emitted.size(), 2);
}

void TestListCubits::favouriteFromARowStoredAsSent()
{
    // Both written back byte for byte: a raw guide id of 7.0, and one with
    // nested keys out of order.
    const std::string first = liveChannelText("1", "First", "4", "7.0");
    const std::string second = liveChannelText("2", "Second", "5");
    ChannelListModel channels;
    // The reader keeps what was sent, so the text can be compared after passing through list,
    // filter, script and storage. Rewriting 7.0 as 7 or sorting the nested keys would break the
    // comparisons below.
    channels.show(std::make_shared<const std::vector<ChannelLive>>(
        readChannelLiveList("[" + first + ", " + second + "]")));
    FavoritesCubit favorites(m_favoritesLocale);
    QSignalSpy emitted(&favorites, &StateHolderBase::stateChanged);
    SearchFilter shown;
    shown.setSource(&channels);
    QJSEngine engine;
    // The script's "channels" is the filter, not the list beneath it, so record(0) counts shown
    // rows.
    expose(engine, {{"channels", &shown}, {"favorites", &favorites}});

    // Row 0 of the narrowed list is the second channel.
    shown.setSearch("second");
    QJSValue result = engine.evaluate("favorites.addLive(channels.record(0), true)");
    // A script exception comes back as the result value and is not thrown, so it must be checked
    // here; otherwise the wait below would just time out without telling why.
    QVERIFY2(!result.isError(), qPrintable(result.toString()));
    QVERIFY(emitted.wait());
    QCOMPARE(storedList("alice-fav-lives"), QString::fromStdString("[" + second + "]"));
    QVERIFY(engine.evaluate("favorites.isFavoriteLive('5')").toBool());

    // With the search cleared, row 0 is the first channel again, and it goes in front of the
    // second in storage.
    shown.setSearch("");
    result = engine.evaluate("favorites.addLive(channels.record(0), true)");
    QVERIFY2(!result.isError(), qPrintable(result.toString()));
    QVERIFY(emitted.wait());
    QCOMPARE(storedList("alice-fav-lives"),
             QString::fromStdString("[" + first + ", " + second + "]"));

    // The heart of a favourite row takes it out again.
    result = engine.evaluate("favorites.addLive(favorites.lives.record(1), false)");
    QVERIFY2(!result.isError(), qPrintable(result.toString()));
    QVERIFY(emitted.wait());
    QCOMPARE(storedList("alice-fav-lives"), QString::fromStdString("[" + first + "]"));
    QVERIFY(m_log->lines().isEmpty());
}

// Checks what scripts can reach: the add calls, the isFavorite lookups, and the count and records
// of the holders' models.
void TestListCubits::scriptSideOfTheHolders()
{
    FavoritesCubit favorites(m_favoritesLocale);
    WatchingCubit watching(m_watchingLocale);
    ChannelListModel movies;
    movies.show(std::make_shared<const std::vector<ChannelMovie>>(std::vector{movie("7")}));
    QSignalSpy favoritesEmitted(&favorites, &StateHolderBase::stateChanged);
    QSignalSpy watchingEmitted(&watching, &StateHolderBase::stateChanged);
    QJSEngine engine;
    expose(engine, {{"favorites", &favorites}, {"watching", &watching}, {"movies", &movies}});

    QJSValue result = engine.evaluate("favorites.addMovie(movies.record(0), true)");
    QVERIFY2(!result.isError(), qPrintable(result.toString()));
    QVERIFY(favoritesEmitted.wait());
    // A plain script object stands in for a watching entry. An empty image is accepted here,
    // whereas watchingFromQml() shows that a missing one is refused.
    result = engine.evaluate(
        "watching.addSerie({streamId: '3', image: '', title: 'Pilot', sliderValue: 60, "
        "durationStrm: 180, stream: 'http://h/series/u/p/3.mkv'})");
    QVERIFY2(!result.isError(), qPrintable(result.toString()));
    QVERIFY(watchingEmitted.wait());

    QCOMPARE(engine.evaluate("favorites.isFavoriteMovie('7')").toBool(), true);
    QCOMPARE(engine.evaluate("favorites.movies.count").toInt(), 1);
    QCOMPARE(engine.evaluate("favorites.movies.record(0).value('stream_icon')").toString(),
             "http://i/7.png");
    QCOMPARE(engine.evaluate("watching.series.count").toInt(), 1);
    QCOMPARE(engine.evaluate("watching.series.record(0).value('durationStrm')").toInt(), 180);
    QCOMPARE(ids(QCoro::waitFor(m_watchingLocale.getWatchingSeries())), QStringList({"3"}));
    QVERIFY(m_log->lines().isEmpty());
}

// Unlike favourites, a watching list keeps one entry per id: adding a known id replaces the old
// entry and puts the new one in front.
void TestListCubits::watchingMovesEntryToFront()
{
    WatchingCubit cubit(m_watchingLocale);
    ModelChanges movieRows(cubit.movies());

    for (const char *id : {"1", "2", "3"})
        QCoro::waitFor(cubit.addMovie(entry(id, 10)));
    // The list reads 3 2 1 before this add and 2 3 1 after it, with position 90 in place of 10.
    QCoro::waitFor(cubit.addMovie(entry("2", 90)));

    QCOMPARE(ids(cubit.state()->moviesList), QStringList({"2", "3", "1"}));
    QCOMPARE(cubit.state()->moviesList.front().sliderValue(), 90.0);
    QVERIFY(cubit.state()->seriesList.empty());
    QVERIFY(cubit.state()->livesList.empty());
    QCOMPARE(ids(QCoro::waitFor(m_watchingLocale.getWatchingMovies())),
             QStringList({"2", "3", "1"}));
    QCOMPARE(columnOf(cubit.movies(), "streamId"), QStringList({"2", "3", "1"}));
    QCOMPARE(columnOf(cubit.movies(), "sliderValue"), QStringList({"90", "10", "10"}));
    QCOMPARE(columnOf(cubit.movies(), "durationStrm"), QStringList({"6000", "6000", "6000"}));
    QCOMPARE(columnOf(cubit.movies(), "title").front(), "Title 2");
    QCOMPARE(columnOf(cubit.movies(), "image").front(), "http://i/w.jpg");
    QCOMPARE(columnOf(cubit.movies(), "stream").front(), "http://h/movie/u/p/2.mp4");
    // Four adds give four insertions; the single removal is the old entry of 2.
    QCOMPARE(movieRows.inserted.size(), 4);
    QCOMPARE(movieRows.removed.size(), 1);
    QCOMPARE(movieRows.reset.size(), 0);
}

// Id 1 is used for a movie and a serie on purpose: the replacement by id must stay within one
// list, so the movie keeps position 5.
void TestListCubits::watchingSeriesKeepMovies()
{
    WatchingCubit cubit(m_watchingLocale);
    QCoro::waitFor(cubit.addMovie(entry("1", 5)));
    QCoro::waitFor(cubit.addSerie(entry("1", 7)));
    QCoro::waitFor(cubit.addSerie(entry("4", 8)));

    QCOMPARE(ids(cubit.state()->moviesList), QStringList({"1"}));
    QCOMPARE(cubit.state()->moviesList.front().sliderValue(), 5.0);
    QCOMPARE(ids(cubit.state()->seriesList), QStringList({"4", "1"}));
    QCOMPARE(ids(QCoro::waitFor(m_watchingLocale.getWatchingSeries())), QStringList({"4", "1"}));
    QCOMPARE(ids(QCoro::waitFor(m_watchingLocale.getWatchingMovies())), QStringList({"1"}));
}

void TestListCubits::watchingClearThenReload()
{
    // The live list is seeded straight into storage, as the array text the holder reads back, so
    // that clearing has something in all three lists.
    QCoro::waitFor(favoritesLocale().write(
        "alice-watch-live", StoredValue("[" + dumpJson(entry("9", 0).toJson()) + "]")));
    WatchingCubit cubit(m_watchingLocale);
    QSignalSpy emitted(&cubit, &StateHolderBase::stateChanged);
    QCoro::waitFor(cubit.initialData());
    QCOMPARE(ids(cubit.state()->livesList), QStringList({"9"}));
    QCOMPARE(columnOf(cubit.lives(), "streamId"), QStringList({"9"}));
    QCoro::waitFor(cubit.addMovie(entry("1", 5)));
    QCoro::waitFor(cubit.addSerie(entry("2", 5)));

    QCoro::waitFor(cubit.clearData());
    // The load, two adds and the clear each signal once.
    QCOMPARE(emitted.size(), 4);
    QVERIFY(cubit.state()->moviesList.empty());
    QVERIFY(cubit.state()->seriesList.empty());
    QVERIFY(cubit.state()->livesList.empty());
    QCOMPARE(cubit.movies()->rowCount() + cubit.series()->rowCount() + cubit.lives()->rowCount(),
             0);

    // Loading again shows that the clear reached storage too; had it emptied only the state, 9, 1
    // and 2 would come back. An empty load still signals.
    QCoro::waitFor(cubit.initialData());
    QCOMPARE(emitted.size(), 5);
    QVERIFY(cubit.state()->moviesList.empty());
    QVERIFY(cubit.state()->seriesList.empty());
    QVERIFY(cubit.state()->livesList.empty());
    QVERIFY(m_log->lines().isEmpty());
}

void TestListCubits::watchingFromQml()
{
    WatchingCubit cubit(m_watchingLocale);
    QSignalSpy emitted(&cubit, &StateHolderBase::stateChanged);
    QCoro::waitFor(cubit.addMovie(entry("1", 5)));

    // The continue-watching screen replays an entry and hands back its new position.
    const RecordHandle replayed = cubit.movies()->record(0);
    // From here on this local hides the entry() helper, so the helper is called before it.
    QVariantMap entry;
    // sliderValue is left out of the copy because the new position is set below, as an int where
    // the model holds a double.
    for (const char *key : {"streamId", "image", "title", "durationStrm", "stream"})
        entry.insert(key, replayed.value(key));
    entry.insert("sliderValue", 120);
    cubit.addMovie(entry);
    QVERIFY(emitted.wait());
    // The same id replaces the old entry, so the size stays 1 and only the position moves from 5
    // to 120.
    QCOMPARE(cubit.state()->moviesList.size(), std::size_t(1));
    QCOMPARE(cubit.state()->moviesList.front().sliderValue(), 120.0);
    QVERIFY(cubit.state()->moviesList.front().title() == "Title 1");

    // Several keys are missing from this map, but one line is logged, naming image. Neither this
    // nor the text position below may change a list or send a signal.
    cubit.addSerie(QVariantMap{{"streamId", "3"}, {"title", "t"}});
    entry.insert("sliderValue", "later");
    cubit.addMovie(entry);
    QCOMPARE(m_log->lines(), QStringList({R"(Error: watch Series: "image" is missing)",
                                          R"(Error: watch Movie: "sliderValue" is not a number)"}));
    QCOMPARE(emitted.size(), 2);
}

// Without an account there is no key to store under. Adds still change the state and signal, so
// the screens keep working, but nothing is written.
void TestListCubits::noAccountStillEmits()
{
    QVERIFY(QCoro::waitFor(LocaleApi().logOut()));
    WatchingCubit watching(m_watchingLocale);
    FavoritesCubit favorites(m_favoritesLocale);
    QSignalSpy watchingEmitted(&watching, &StateHolderBase::stateChanged);
    QSignalSpy favoritesEmitted(&favorites, &StateHolderBase::stateChanged);

    QCoro::waitFor(watching.addMovie(entry("1", 5)));
    QCoro::waitFor(favorites.addLive(live("11"), true));
    QCOMPARE(ids(watching.state()->moviesList), QStringList({"1"}));
    QCOMPARE(ids(favorites.state()->livesList), QStringList({"11"}));
    QCOMPARE(watchingEmitted.size(), 1);
    QCOMPARE(favoritesEmitted.size(), 1);
    for (const char *key : listKeys)
        QVERIFY(!favoritesLocale().read(key));

    // A load without an account finds nothing and replaces the lists held in memory with empty
    // ones, signalling once more.
    QCoro::waitFor(watching.initialData());
    QCoro::waitFor(favorites.initialData());
    QVERIFY(watching.state()->moviesList.empty());
    QVERIFY(favorites.state()->livesList.empty());
    QCOMPARE(watchingEmitted.size(), 2);
    QCOMPARE(favoritesEmitted.size(), 2);
    QVERIFY(m_log->lines().isEmpty());
}

void TestListCubits::listsSurviveNewHolders()
{
    {
        // The inner scope destroys these holders before the next pair is built, so what the new
        // ones show can only come from storage.
        FavoritesCubit favorites(m_favoritesLocale);
        WatchingCubit watching(m_watchingLocale);
        QCoro::waitFor(favorites.addMovie(movie("7"), true));
        QCoro::waitFor(favorites.addSerie(serie("5"), true));
        QCoro::waitFor(favorites.addLive(live("11"), true));
        QCoro::waitFor(watching.addMovie(entry("1", 30)));
        QCoro::waitFor(watching.addSerie(entry("2", 40)));
    }
    FavoritesCubit favorites(m_favoritesLocale);
    WatchingCubit watching(m_watchingLocale);
    ModelChanges movieRows(favorites.movies());
    // Building a holder loads nothing; the lists stay empty until initialData() is called.
    QVERIFY(favorites.state()->moviesList.empty());
    QCoro::waitFor(favorites.initialData());
    QCoro::waitFor(watching.initialData());
    QCOMPARE(ids(favorites.state()->moviesList), QStringList({"7"}));
    QCOMPARE(ids(favorites.state()->seriesList), QStringList({"5"}));
    QCOMPARE(ids(favorites.state()->livesList), QStringList({"11"}));
    QCOMPARE(ids(watching.state()->moviesList), QStringList({"1"}));
    QCOMPARE(ids(watching.state()->seriesList), QStringList({"2"}));
    QCOMPARE(watching.state()->seriesList.front().sliderValue(), 40.0);
    QCOMPARE(columnOf(favorites.movies(), "name"), QStringList({"Movie 7"}));
    QCOMPARE(columnOf(watching.series(), "sliderValue"), QStringList({"40"}));
}

// Runs on a QCoreApplication, which supplies the event loop the waits need without a display. The
// moc include below is needed because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestListCubits)
#include "test_list_cubits.moc"
