#include "repository/models/json_dump.h"
#include "repository/models/record_lists.h"

#include <QTest>

#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

QString q(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString q(const std::string &text)
{
    return q(std::string_view(text));
}

QString q(std::optional<std::string_view> text)
{
    return text ? q(*text) : QStringLiteral("<absent>");
}

QStringList keysOf(const ordered_json &json)
{
    QStringList keys;
    for (const auto &item : json.items())
        keys << QString::fromStdString(item.key());
    return keys;
}

// A series answer around the given episodes value.
std::string seriesAnswer(const std::string &episodes)
{
    return R"({"season": [], "info": {"name": "S"}, "episodes": )" + episodes + "}";
}

} // namespace

class TestDetailRecords : public QObject
{
    Q_OBJECT

private slots:
    void movieDetailShapes_data();
    void movieDetailShapes();
    void movieDetailTexts();
    void movieDetailWritesEveryKey();
    void serieDetailsShapes_data();
    void serieDetailsShapes();
    void serieDetailsTexts();
    void episodesListOfLists();
    void serieDetailsWritesSeasonsAndInfo();
};

void TestDetailRecords::movieDetailShapes_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("parts"); // "" when the answer is rejected

    QTest::newRow("no info, no movie data") << QByteArray("{}") << "-/-";
    QTest::newRow("null parts") << QByteArray(R"({"info": null, "movie_data": null})") << "-/-";
    QTest::newRow("both parts") << QByteArray(R"({"info": {}, "movie_data": {}})") << "info/data";
    QTest::newRow("video as empty list is empty")
        << QByteArray(R"({"info": {"video": [], "plot": "p"}})") << "info(no video)/-";
    QTest::newRow("video as a list of one is empty")
        << QByteArray(R"({"info": {"video": [{"index": 0}]}})") << "info(no video)/-";
    QTest::newRow("video object") << QByteArray(R"({"info": {"video": {"tags": null}}})")
                                  << "info(video)/-";
    QTest::newRow("empty lists are no parts")
        << QByteArray(R"({"info": [], "movie_data": []})") << "-/-";
    QTest::newRow("movie data a text") << QByteArray(R"({"movie_data": "x"})") << "";
    QTest::newRow("video a text") << QByteArray(R"({"info": {"video": "x"}})") << "";
    QTest::newRow("tags a list") << QByteArray(R"({"info": {"video": {"tags": []}}})") << "";
    QTest::newRow("backdrop a text") << QByteArray(R"({"info": {"backdrop_path": "a"}})") << "";
    QTest::newRow("root a list") << QByteArray("[]") << "";
}

void TestDetailRecords::movieDetailShapes()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, parts);
    if (parts.isEmpty()) {
        QVERIFY_THROWS_EXCEPTION(std::exception, readMovieDetail(body.toStdString()));
        return;
    }
    const MovieDetail detail = readMovieDetail(body.toStdString());
    QString read = "-";
    if (detail.info())
        read = detail.info()->video() ? "info(video)" : "info";
    if (detail.info() && parts.startsWith("info(no video)"))
        read = detail.info()->video() ? "info(video)" : "info(no video)";
    read += detail.movie_data() ? "/data" : "/-";
    QCOMPARE(read, parts);
}

void TestDetailRecords::movieDetailTexts()
{
    const MovieDetail detail = readMovieDetail(R"({
        "info": {"rating": 7.0, "tmdb_id": 7, "genre": null, "backdrop_path": ["a", null],
                 "video": {"width": 1920, "tags": {"language": "eng"}}},
        "movie_data": {"stream_id": 51, "name": "Film", "container_extension": "mkv"}})");
    const Info &info = *detail.info();
    QCOMPARE(q(info.rating()), "7.0");
    QCOMPARE(q(info.tmdb_id()), "7");
    QCOMPARE(q(info.genre()), "<absent>");
    QCOMPARE(q(info.plot()), "<absent>");
    QVERIFY(info.backdrop_path() == (std::vector<std::string>{"a", "null"}));
    QCOMPARE(q(info.video()->width()), "1920");
    QCOMPARE(q(info.video()->tags()->language()), "eng");
    QCOMPARE(q(info.video()->tags()->handler_name()), "<absent>");
    QCOMPARE(q(detail.movie_data()->stream_id()), "51");
    QCOMPARE(q(detail.movie_data()->custom_sid()), "<absent>");

    const MovieDetail bare = readMovieDetail(R"({"info": {"rating": 7}})");
    QCOMPARE(q(bare.info()->rating()), "7");
    QVERIFY(bare.info()->backdrop_path().empty());
}

void TestDetailRecords::movieDetailWritesEveryKey()
{
    const ordered_json json = ordered_json::parse(dumpJson(
        readMovieDetail(R"({"info": {"video": {"tags": {}}, "extra": 1}, "movie_data": {}})")
            .toJson()));
    QCOMPARE(keysOf(json), QStringList({"info", "movie_data"}));
    QCOMPARE(keysOf(json["info"]),
             QStringList({"movie_image", "tmdb_id", "backdrop", "youtube_trailer", "genre", "plot",
                          "cast", "rating", "director", "releasedate", "backdrop_path",
                          "duration_secs", "duration", "video", "bitrate"}));
    QVERIFY(json["info"]["backdrop_path"] == ordered_json::array());
    QVERIFY(json["info"]["plot"].is_null());
    QVERIFY(json["info"]["video"].size() == 36u);
    QCOMPARE(keysOf(json["info"]["video"]).last(), "tags");
    QCOMPARE(keysOf(json["info"]["video"]["tags"]), QStringList({"language", "handler_name"}));
    QVERIFY(json["movie_data"].size() == 7u);

    const ordered_json empty = readMovieDetail("{}").toJson();
    QVERIFY(empty["info"].is_null() && empty["movie_data"].is_null());
}

void TestDetailRecords::serieDetailsShapes_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("seasons"); // season keys; {"<rejected>"} when rejected

    const QStringList rejected{"<rejected>"};
    QTest::newRow("keys in the answer's order")
        << QByteArray::fromStdString(seriesAnswer(R"({"2": [{"id": 1}], "1": []})"))
        << QStringList{"2", "1"};
    QTest::newRow("empty object") << QByteArray::fromStdString(seriesAnswer("{}")) << QStringList();
    QTest::newRow("no episodes") << QByteArray(R"({"info": {}})") << rejected;
    QTest::newRow("episodes null") << QByteArray::fromStdString(seriesAnswer("null")) << rejected;
    QTest::newRow("episodes an empty list: none yet")
        << QByteArray::fromStdString(seriesAnswer("[]")) << QStringList();
    QTest::newRow("episodes a list of objects")
        << QByteArray::fromStdString(seriesAnswer(R"([{"id": 1}])")) << rejected;
    QTest::newRow("episodes a list of lists and an object")
        << QByteArray::fromStdString(seriesAnswer(R"([[], {"id": 1}])")) << rejected;
    QTest::newRow("a season's list null")
        << QByteArray::fromStdString(seriesAnswer(R"({"1": null})")) << rejected;
    QTest::newRow("an episode not an object")
        << QByteArray::fromStdString(seriesAnswer(R"({"1": [3]})")) << rejected;
    QTest::newRow("season list a text")
        << QByteArray(R"({"season": "x", "episodes": {}})") << rejected;
    QTest::newRow("a season not an object")
        << QByteArray(R"({"season": [1], "episodes": {}})") << rejected;
    QTest::newRow("info a list") << QByteArray(R"({"info": [], "episodes": {}})") << rejected;
    QTest::newRow("trailer a number")
        << QByteArray(R"({"info": {"youtube_trailer": 5}, "episodes": {}})") << rejected;
    QTest::newRow("episode title a number")
        << QByteArray::fromStdString(seriesAnswer(R"({"1": [{"title": 5}]})")) << rejected;
    QTest::newRow("episode name a number")
        << QByteArray::fromStdString(seriesAnswer(R"({"1": [{"info": {"name": 5}}]})")) << rejected;
    QTest::newRow("episode info a text")
        << QByteArray::fromStdString(seriesAnswer(R"({"1": [{"info": "x"}]})")) << rejected;
    QTest::newRow("root a list") << QByteArray("[]") << rejected;
}

void TestDetailRecords::serieDetailsShapes()
{
    QFETCH(QByteArray, body);
    QFETCH(QStringList, seasons);
    if (seasons == QStringList{"<rejected>"}) {
        QVERIFY_THROWS_EXCEPTION(std::exception, readSerieDetails(body.toStdString()));
        return;
    }
    const SerieDetails details = readSerieDetails(body.toStdString());
    QStringList keys;
    for (const auto &[key, episodes] : details.episodes())
        keys << q(key);
    QCOMPARE(keys, seasons);
}

void TestDetailRecords::serieDetailsTexts()
{
    const SerieDetails details = readSerieDetails(R"({
        "seasons": [{"name": "ignored"}],
        "info": {"name": "Show", "backdrop_path": "single.jpg", "releaseDate": "2020-01-01",
                 "rating": 8, "youtube_trailer": null},
        "episodes": {"1": [
            {"id": 51, "container_extension": "mp4", "info": []},
            {"id": "52", "title": "Two", "info": {"plot": null, "duration": "00:42:00",
                                                  "rating": 7.5, "name": "N"}},
            {"id": "53", "info": {}}]}})");
    QVERIFY(details.seasons().empty());
    const InfoSerie &info = *details.info();
    QCOMPARE(q(info.name()), "Show");
    QCOMPARE(q(info.releaseDate()), "2020-01-01");
    QCOMPARE(q(info.rating()), "8");
    QCOMPARE(q(info.plot()), "null");
    QVERIFY(info.backdrop_path().empty());
    QCOMPARE(q(info.youtube_trailer()), "<absent>");
    const std::vector<Episode> &episodes = details.episodes().front().second;
    QCOMPARE(episodes.size(), 3u);
    QCOMPARE(q(episodes[0].id()), "51");
    QCOMPARE(q(episodes[0].title()), "<absent>");
    QCOMPARE(q(episodes[0].season()), "null");
    QVERIFY(!episodes[0].info());
    QCOMPARE(q(episodes[1].title()), "Two");
    QCOMPARE(q(episodes[1].container_extension()), "null");
    QCOMPARE(q(episodes[1].info()->plot()), "");
    QCOMPARE(q(episodes[1].info()->rating()), "7.5");
    QCOMPARE(q(episodes[1].info()->name()), "N");
    QCOMPARE(q(episodes[2].info()->plot()), "");
    QCOMPARE(q(episodes[2].info()->name()), "<absent>");
    QCOMPARE(q(episodes[2].info()->movie_image()), "null");

    const SerieDetails seasons = readSerieDetails(
        R"({"season": [{"id": 1, "season_number": 1}, {"name": "Two"}], "episodes": {}})");
    QCOMPARE(seasons.seasons().size(), 2u);
    QCOMPARE(q(seasons.seasons()[0].name()), "null");
    QCOMPARE(q(seasons.seasons()[0].season_number()), "1");
    QCOMPARE(q(seasons.seasons()[1].name()), "Two");
    QVERIFY(!seasons.info());

    // Half a surrogate pair reads as U+FFFD instead of losing the series.
    const SerieDetails halves = readSerieDetails(
        R"({"episodes": {"1": [{"title": "\ud800 One", "info": {"name": "Two \udfff"}}]}})");
    const Episode &episode = halves.episodes().front().second.front();
    QCOMPARE(q(episode.title()), "\uFFFD One");
    QCOMPARE(q(episode.info()->name()), "Two \uFFFD");
}

// Seasons numbered 0, 1, ... arrive as a list of lists: they are keyed by position.
void TestDetailRecords::episodesListOfLists()
{
    const SerieDetails details =
        readSerieDetails(seriesAnswer(R"([[{"id": 1}, {"id": 2}], [], [{"id": 3}]])"));
    const SeasonEpisodes &seasons = details.episodes();
    QCOMPARE(seasons.size(), 3u);
    QCOMPARE(q(seasons[0].first), "0");
    QCOMPARE(seasons[0].second.size(), 2u);
    QCOMPARE(q(seasons[0].second[1].id()), "2");
    QCOMPARE(q(seasons[1].first), "1");
    QVERIFY(seasons[1].second.empty());
    QCOMPARE(q(seasons[2].first), "2");
    QCOMPARE(q(seasons[2].second[0].id()), "3");
}

void TestDetailRecords::serieDetailsWritesSeasonsAndInfo()
{
    const SerieDetails details = readSerieDetails(R"({
        "season": [{"id": 1}], "info": {"backdrop_path": ["b"], "youtube_trailer": "abc"},
        "episodes": {"1": [{"id": 1, "info": {"name": "N"}}]}})");
    const ordered_json json = ordered_json::parse(dumpJson(details.toJson()));
    QCOMPARE(keysOf(json), QStringList({"seasons", "info"}));
    QCOMPARE(keysOf(json["seasons"][0]),
             QStringList({"air_date", "episode_count", "id", "name", "overview", "season_number",
                          "cover", "cover_big"}));
    QCOMPARE(keysOf(json["info"]),
             QStringList({"name", "cover", "plot", "cast", "director", "genre", "releaseDate",
                          "last_modified", "rating", "rating_5based", "backdrop_path",
                          "youtube_trailer", "episode_run_time", "category_id"}));
    QVERIFY(json["info"]["backdrop_path"] == ordered_json::array({"b"}));
    QVERIFY(json["info"]["youtube_trailer"] == "abc");
    QVERIFY(json["info"]["name"] == "null");

    const ordered_json episode = details.episodes().front().second.front().toJson();
    QCOMPARE(keysOf(episode),
             QStringList({"id", "episode_num", "title", "container_extension", "info", "custom_sid",
                          "added", "season", "direct_source"}));
    QVERIFY(episode["title"].is_null());
    QCOMPARE(keysOf(episode["info"]),
             QStringList({"movie_image", "plot", "releasedate", "rating", "name", "duration_secs",
                          "duration", "bitrate"}));
    QVERIFY(episode["info"]["plot"] == "");
}

QTEST_APPLESS_MAIN(TestDetailRecords)
#include "test_detail_records.moc"
