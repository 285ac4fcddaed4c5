/*
 * Checks how an account's favourite and watching lists are kept in the favourites container: one
 * key per list, made of the user name and a suffix, with the list's JSON held as a text. The tests
 * save and read through FavoriteLocale and WatchingLocale and look at the raw values with
 * stored(). The storage is opened once for the whole run; before each test both users' lists are
 * removed, alice is signed in and a new log capture begins. Many tests end by checking that this
 * log stayed empty.
 */
#include "repository/locale/favorites.h"
#include "repository/locale/key_value_store.h"
#include "repository/locale/locale.h"
#include "repository/locale/storage.h"
#include "repository/locale/watching.h"
#include "repository/models/json_dump.h"
#include "repository/models/record_lists.h"
#include "support/data_folder.h"
#include "support/log_capture.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <memory>

namespace {

using Json = StoredValue;

// Joined to a user name these give the keys, such as "alice-fav-lives". A new list needs its
// suffix here, or init() would leave its value to the next test.
constexpr const char *allSuffixes[] = {"-fav-lives",    "-fav-movies",   "-fav-series",
                                       "-watch-movies", "-watch-series", "-watch-live"};

// Makes the user the current account, which decides the keys that the lists use from then on. A
// failed QVERIFY marks the test as failed but returns only from this helper, so the caller's next
// lines still run.
void signIn(const char *user)
{
    const Json account{{"user_info", {{"username", user}, {"password", "pw"}}},
                       {"server_info", {{"url", "host.test"}}}};
    QVERIFY(QCoro::waitFor(
        LocaleApi().saveUser(UserModel::fromJsonText(account.dump(), "http://host.test"))));
}

QString stored(const std::string &key)
{
    const std::shared_ptr<const Json> value = favoritesLocale().read(key);
    return value ? QString::fromStdString(value->dump()) : QStringLiteral("<none>");
}

// Compares records by their written form, which covers every field that toJson() writes. An empty
// list gives an empty string, which damagedValue() relies on.
template <class Record> QString texts(const std::vector<Record> &records)
{
    QStringList dumped;
    for (const Record &record : records)
        dumped << QString::fromStdString(dumpJson(record.toJson()));
    return dumped.join(QStringLiteral(" | "));
}

// The stream ids come once as a number and once as a text, and one guide id is null, so the round
// trip meets mixed forms of the same field.
const std::vector<ChannelLive> twoLives = readChannelLiveList(
    R"([{"num": 1, "name": "News", "stream_id": 11, "stream_icon": "http://i/1.png"},
        {"num": 2, "name": "Sport", "stream_id": "12", "epg_channel_id": null}])");
const std::vector<ChannelMovie> oneMovie =
    readChannelMovieList(R"([{"name": "Heat", "stream_id": 7, "rating": "8.1"}])");
const std::vector<ChannelSerie> oneSerie =
    readChannelSerieList(R"([{"name": "Dark", "series_id": 5, "cover": "http://c/5.jpg"}])");
// The quotes in the second title have to survive being escaped twice: once in the list's JSON and
// once more when that JSON is stored as a text.
const std::vector<WatchingModel> twoEntries{
    WatchingModel("7", "http://i/7.jpg", "Heat", 754, 6000, "http://h/movie/u/p/7.mp4"),
    WatchingModel("8", "http://i/8.jpg", "Alien \"director's cut\"", 0, 7000.5,
                  "http://h/movie/u/p/8.mkv")};

} // namespace

class TestAccountLists : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void favouritesStoredAsJsonText();
    void watchingStoredAsJsonText();
    void emptyListIsStoredAsEmptyArray();
    void noAccount();
    void damagedValue_data();
    void damagedValue();
    void deleteWatchingKeepsFavourites();
    void listsBelongToTheUserName();
    void refusedWritesAreLogged();

private:
    // Created before the storage is opened and kept for the whole run; refusedWritesAreLogged()
    // needs it to reach the container's file.
    std::unique_ptr<TemporaryDataFolder> m_folder;
    std::unique_ptr<LogCapture> m_log;
    FavoriteLocale m_favorites;
    WatchingLocale m_watching;
};

void TestAccountLists::initTestCase()
{
    m_folder = std::make_unique<TemporaryDataFolder>();
    QCoro::waitFor(openStorage());
}

void TestAccountLists::init()
{
    // Removed directly from the container, since deleteWatching() would reach only the signed-in
    // user and leave the favourites alone.
    for (const char *user : {"alice", "bob"})
        for (const char *suffix : allSuffixes)
            QCoro::waitFor(favoritesLocale().remove(std::string(user) + suffix));
    signIn("alice");
    // Begins after the removal and the sign-in, so that a test counts only the lines it causes
    // itself.
    m_log = std::make_unique<LogCapture>();
}

void TestAccountLists::cleanup()
{
    m_log.reset();
}

void TestAccountLists::favouritesStoredAsJsonText()
{
    QVERIFY(QCoro::waitFor(m_favorites.saveFavoriteLives(twoLives)));
    QVERIFY(QCoro::waitFor(m_favorites.saveFavoriteMovie(oneMovie)));
    QVERIFY(QCoro::waitFor(m_favorites.saveFavoriteSerie(oneSerie)));

    // The expected text is built by hand: the elements joined by a comma and a blank, within
    // brackets. Json(joined) is then a JSON string, not an array, so its dump adds the outer
    // quotes. Another separator would fail here although the list would still read back.
    const std::string joined =
        "[" + dumpJson(twoLives[0].toJson()) + ", " + dumpJson(twoLives[1].toJson()) + "]";
    QCOMPARE(stored("alice-fav-lives"), QString::fromStdString(Json(joined).dump()));
    QVERIFY(favoritesLocale().read("alice-fav-movies")->is_string());
    QVERIFY(favoritesLocale().read("alice-fav-series")->is_string());

    QCOMPARE(texts(QCoro::waitFor(m_favorites.getFavLives())), texts(twoLives));
    const std::vector<ChannelMovie> movies = QCoro::waitFor(m_favorites.getFavMovies());
    QCOMPARE(texts(movies), texts(oneMovie));
    // The source has the number 7; the record gives its id as a text.
    QCOMPARE(movies.at(0).stream_id().value(), "7");
    QVERIFY(!movies.at(0).num()); // absent stays absent
    QCOMPARE(texts(QCoro::waitFor(m_favorites.getFavSeries())), texts(oneSerie));
    QVERIFY(m_log->lines().isEmpty());
}

void TestAccountLists::watchingStoredAsJsonText()
{
    QVERIFY(QCoro::waitFor(m_watching.saveWatchingMovie(twoEntries)));
    // Only the second entry goes to the series, so that the two lists differ and a mix-up of their
    // keys would show.
    QVERIFY(QCoro::waitFor(m_watching.saveWatchSerie({twoEntries[1]})));

    const std::string joined =
        "[" + dumpJson(twoEntries[0].toJson()) + ", " + dumpJson(twoEntries[1].toJson()) + "]";
    QCOMPARE(stored("alice-watch-movies"), QString::fromStdString(Json(joined).dump()));
    QCOMPARE(texts(QCoro::waitFor(m_watching.getWatchingMovies())), texts(twoEntries));
    QCOMPARE(texts(QCoro::waitFor(m_watching.getWatchingSeries())),
             texts(std::vector<WatchingModel>{twoEntries[1]}));
    // A list that was never saved reads as empty without a log line, and reading it does not
    // create the key.
    QVERIFY(QCoro::waitFor(m_watching.getWatchingLives()).empty());
    QCOMPARE(stored("alice-watch-live"), "<none>");
    QVERIFY(m_log->lines().isEmpty());
}

void TestAccountLists::emptyListIsStoredAsEmptyArray()
{
    QVERIFY(QCoro::waitFor(m_favorites.saveFavoriteMovie(oneMovie)));
    // Saving an empty list over a full one replaces the value and keeps the key. The raw literals
    // below include the quotes of the stored text.
    QVERIFY(QCoro::waitFor(m_favorites.saveFavoriteMovie({})));
    QVERIFY(QCoro::waitFor(m_watching.saveWatchSerie({})));
    QCOMPARE(stored("alice-fav-movies"), R"("[]")");
    QCOMPARE(stored("alice-watch-series"), R"("[]")");
    QVERIFY(QCoro::waitFor(m_favorites.getFavMovies()).empty());
    QVERIFY(QCoro::waitFor(m_watching.getWatchingSeries()).empty());
    QVERIFY(m_log->lines().isEmpty());
}

void TestAccountLists::noAccount()
{
    // Saved while alice is signed in, so that the end of the test can show that logging out left
    // her lists in place.
    QVERIFY(QCoro::waitFor(m_favorites.saveFavoriteLives(twoLives)));
    QVERIFY(QCoro::waitFor(m_watching.saveWatchingMovie(twoEntries)));
    QVERIFY(QCoro::waitFor(LocaleApi().logOut()));

    QVERIFY(QCoro::waitFor(m_favorites.getFavLives()).empty());
    QVERIFY(QCoro::waitFor(m_favorites.getFavMovies()).empty());
    QVERIFY(QCoro::waitFor(m_favorites.getFavSeries()).empty());
    QVERIFY(QCoro::waitFor(m_watching.getWatchingMovies()).empty());
    QVERIFY(QCoro::waitFor(m_watching.getWatchingSeries()).empty());
    QVERIFY(QCoro::waitFor(m_watching.getWatchingLives()).empty());

    // Without an account each save returns false and logs nothing. A write that fails on disk is
    // the opposite case: it returns true and logs a line, as refusedWritesAreLogged() shows.
    QVERIFY(!QCoro::waitFor(m_favorites.saveFavoriteLives({})));
    QVERIFY(!QCoro::waitFor(m_favorites.saveFavoriteMovie(oneMovie)));
    QVERIFY(!QCoro::waitFor(m_favorites.saveFavoriteSerie(oneSerie)));
    QVERIFY(!QCoro::waitFor(m_watching.saveWatchingMovie({})));
    QVERIFY(!QCoro::waitFor(m_watching.saveWatchSerie(twoEntries)));
    QCoro::waitFor(m_watching.deleteWatching());

    // Nothing written, nothing removed: the lists wait for the user name.
    QCOMPARE(stored("alice-fav-movies"), "<none>");
    QCOMPARE(stored("alice-watch-series"), "<none>");
    // A suffix alone would be the key if an empty user name were joined to it.
    for (const char *suffix : allSuffixes)
        QCOMPARE(stored(suffix), "<none>");
    QVERIFY(m_log->lines().isEmpty());
    signIn("alice");
    QCOMPARE(texts(QCoro::waitFor(m_favorites.getFavLives())), texts(twoLives));
    QCOMPARE(texts(QCoro::waitFor(m_watching.getWatchingMovies())), texts(twoEntries));
}

void TestAccountLists::damagedValue_data()
{
    // The suffix chooses the list to damage, the value is the raw JSON put in its place, and
    // logLine is the start of the one message expected.
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("logLine");

    // Here the stored value is a proper text, but the JSON inside breaks off. Where an expected
    // line ends in a colon and a blank, the rest of the wording is left open.
    QTest::newRow("series not JSON") << "-fav-series"
                                     << R"("[{\"name\": ")"
                                     << "Error: GetFav Series: ";
    QTest::newRow("lives not an array") << "-fav-lives"
                                        << R"("{\"name\": \"x\"}")"
                                        << "Error: GetFav Lives: the answer is not a JSON array";
    // Without outer quotes the container holds an array itself. It is refused although its content
    // would make a list.
    QTest::newRow("movies not a text") << "-fav-movies"
                                       << R"([{"name": "x"}])"
                                       << "Error: GetFav Movie: the stored list is not a text";
    QTest::newRow("watch movies not JSON") << "-watch-movies"
                                           << R"("not json")"
                                           << "Error: Getwatch Movie: ";
    QTest::newRow("watch series element not an object") << "-watch-series"
                                                        << R"("[1]")"
                                                        << "Error: Getwatch Series: ";
    // Every field but sliderValue is there; the message reports the absent one as null.
    QTest::newRow("watch live entry without position")
        << "-watch-live"
        << R"("[{\"streamId\": \"1\", \"image\": \"\", \"title\": \"t\", \"stream\": \"s\", \"durationStrm\": 5}]")"
        << "Error: Getwatch Live: \"sliderValue\" is not a number: null";
}

void TestAccountLists::damagedValue()
{
    QFETCH(QString, suffix);
    QFETCH(QString, value);
    QFETCH(QString, logLine);
    QVERIFY(QCoro::waitFor(m_favorites.saveFavoriteLives(twoLives)));
    QVERIFY(QCoro::waitFor(m_favorites.saveFavoriteSerie(oneSerie)));
    QVERIFY(QCoro::waitFor(m_watching.saveWatchingMovie(twoEntries)));
    QVERIFY(QCoro::waitFor(m_watching.saveWatchSerie(twoEntries)));
    const std::string key = "alice" + suffix.toStdString();
    // Goes past the two locale classes and overwrites the list saved above under the same key, if
    // there was one.
    QCoro::waitFor(favoritesLocale().write(key, Json::parse(value.toStdString())));

    // All six lists are read before the log is looked at, so its single line shows that the
    // damaged list complained once and the other five not at all.
    const QString lives = texts(QCoro::waitFor(m_favorites.getFavLives()));
    const QString series = texts(QCoro::waitFor(m_favorites.getFavSeries()));
    const QString movies = texts(QCoro::waitFor(m_favorites.getFavMovies()));
    const QString watchedMovies = texts(QCoro::waitFor(m_watching.getWatchingMovies()));
    const QString watchedSeries = texts(QCoro::waitFor(m_watching.getWatchingSeries()));
    QVERIFY(QCoro::waitFor(m_watching.getWatchingLives()).empty());

    QCOMPARE(m_log->lines().size(), 1);
    QVERIFY2(m_log->lines().at(0).startsWith(logLine), qPrintable(m_log->lines().at(0)));
    // A message that stops after its prefix would pass the check above; this one asks for a reason
    // behind it.
    QVERIFY(!m_log->lines().at(0).endsWith(": "));
    // The damaged list reads empty, the others as stored; the value stays.
    QCOMPARE(lives, suffix == "-fav-lives" ? QString() : texts(twoLives));
    QCOMPARE(series, suffix == "-fav-series" ? QString() : texts(oneSerie));
    // Favourite movies are not saved in this test, so they read empty in every row, damaged or
    // not.
    QCOMPARE(movies, QString());
    QCOMPARE(watchedMovies, suffix == "-watch-movies" ? QString() : texts(twoEntries));
    QCOMPARE(watchedSeries, suffix == "-watch-series" ? QString() : texts(twoEntries));
    // Reading neither repairs nor removes the damaged value.
    QCOMPARE(stored(key), QString::fromStdString(Json::parse(value.toStdString()).dump()));
}

void TestAccountLists::deleteWatchingKeepsFavourites()
{
    QVERIFY(QCoro::waitFor(m_favorites.saveFavoriteMovie(oneMovie)));
    QVERIFY(QCoro::waitFor(m_watching.saveWatchingMovie(twoEntries)));
    QVERIFY(QCoro::waitFor(m_watching.saveWatchSerie(twoEntries)));
    // Puts a value under the live key by hand; otherwise the check below would find it missing
    // even if deleteWatching() passed it over.
    QCoro::waitFor(favoritesLocale().write("alice-watch-live", Json("[]")));
    signIn("bob");
    // Bob's list has to outlive the deletion, which shows that it goes by the signed-in user.
    QVERIFY(QCoro::waitFor(m_watching.saveWatchingMovie(twoEntries)));
    signIn("alice");

    QCoro::waitFor(m_watching.deleteWatching());
    for (const char *suffix : {"-watch-movies", "-watch-series", "-watch-live"})
        QCOMPARE(stored(std::string("alice") + suffix), "<none>");
    QVERIFY(QCoro::waitFor(m_watching.getWatchingMovies()).empty());
    QVERIFY(QCoro::waitFor(m_watching.getWatchingSeries()).empty());
    QCOMPARE(texts(QCoro::waitFor(m_favorites.getFavMovies())), texts(oneMovie));
    QVERIFY(stored("bob-watch-movies") != "<none>");
    QVERIFY(m_log->lines().isEmpty());
}

void TestAccountLists::listsBelongToTheUserName()
{
    QVERIFY(QCoro::waitFor(m_favorites.saveFavoriteMovie(oneMovie)));
    signIn("bob");
    QVERIFY(QCoro::waitFor(m_favorites.getFavMovies()).empty());
    // Alice has no live favourites, so a value under her key could only come from bob's save.
    QVERIFY(QCoro::waitFor(m_favorites.saveFavoriteLives(twoLives)));
    QVERIFY(stored("bob-fav-lives") != "<none>");
    QCOMPARE(stored("alice-fav-lives"), "<none>");
    signIn("alice");
    QCOMPARE(texts(QCoro::waitFor(m_favorites.getFavMovies())), texts(oneMovie));
}

void TestAccountLists::refusedWritesAreLogged()
{
    // A folder where the container's file belongs: saving it fails even for root.
    QCoro::waitFor(favoritesLocale().write("warm-up", Json("x")));
    // The write just above makes sure that there is a file to remove, whichever tests ran before.
    const QString blocker = m_folder->file("favorites.store");
    QVERIFY(QFile::remove(blocker));
    QVERIFY(QDir().mkdir(blocker));

    // The saves still return true: with an account present, a failed write shows only in the log.
    QVERIFY(QCoro::waitFor(m_favorites.saveFavoriteLives(twoLives)));
    QVERIFY(QCoro::waitFor(m_watching.saveWatchSerie(twoEntries)));
    QCoro::waitFor(m_watching.deleteWatching());
    const QStringList lines = m_log->lines();
    // One line for each of the two saves and one for each of the three watching lists that are
    // removed: 1 + 1 + 3 = 5. A removal that fails does not keep the next from being tried.
    QCOMPARE(lines.size(), 5);
    QVERIFY(lines.at(0).startsWith("Error: Fav Lives: "));
    QVERIFY(lines.at(1).startsWith("Error: watch Series: "));
    for (int line = 2; line < 5; ++line)
        QVERIFY(lines.at(line).startsWith("Error: Delete watching: "));

    // With the folder gone, the next save creates the file again; the storage need not be
    // reopened.
    QVERIFY(QDir().rmdir(blocker));
    QVERIFY(QCoro::waitFor(m_favorites.saveFavoriteLives(twoLives)));
    QVERIFY(QFile::exists(blocker));
}

// A test without windows needs only a QCoreApplication, whose event loop QCoro::waitFor() can use.
// The moc include has to follow because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestAccountLists)
#include "test_account_lists.moc"
