#include "repository/api/stream_urls.h"
#include "repository/models/json.h"
#include "repository/models/json_dump.h"
#include "repository/models/record_lists.h"
#include "repository/models/user.h"
#include "repository/models/watching.h"

#include <QTest>
#include <QUrl>

#include <nlohmann/json.hpp>

namespace {

WatchingModel readWatching(const std::string &text)
{
    return readJsonObject(text, [](JsonObject &json) { return WatchingModel::fromJson(json); });
}

UserModel account(const std::string &server, const std::string &user, const std::string &password)
{
    const nlohmann::ordered_json login = {
        {"user_info", {{"username", user}, {"password", password}}},
        {"server_info", {{"server_url", server}}}};
    return UserModel::fromJsonText(login.dump(), std::nullopt);
}

QString q(const std::string &text)
{
    return QString::fromStdString(text);
}

} // namespace

class TestWatchingStreamUrls : public QObject
{
    Q_OBJECT

private slots:
    void watchingRoundTrip();
    void watchingReads_data();
    void watchingReads();
    void watchingRejectsAndWritesInvalidUtf8();
    void streamForms();
    void absentPartsAreNull();
    void passwordSegmentDecodesBack();
    void plainCredentialsStayByteIdentical();
    void logFormLeavesThePasswordOut_data();
    void logFormLeavesThePasswordOut();
};

void TestWatchingStreamUrls::watchingRoundTrip()
{
    const WatchingModel entry("51", "http://img/p.jpg", "Film", 754, 5400,
                              "http://h:8080/movie/u/p/51.mkv");
    const std::string written = dumpJson(entry.toJson());
    QCOMPARE(q(written), R"({"streamId":"51","image":"http://img/p.jpg","title":"Film",)"
                         R"("sliderValue":754.0,"stream":"http://h:8080/movie/u/p/51.mkv",)"
                         R"("durationStrm":5400.0})");
    const WatchingModel read = readWatching(written);
    QCOMPARE(read.streamId(), "51");
    QCOMPARE(read.image(), "http://img/p.jpg");
    QCOMPARE(read.title(), "Film");
    QCOMPARE(read.sliderValue(), 754.0);
    QCOMPARE(read.durationStrm(), 5400.0);
    QCOMPARE(read.stream(), "http://h:8080/movie/u/p/51.mkv");
    QCOMPARE(q(dumpJson(read.toJson())), q(written));
}

void TestWatchingStreamUrls::watchingReads_data()
{
    QTest::addColumn<QByteArray>("fields");  // besides streamId, image, title and stream
    QTest::addColumn<double>("sliderValue"); // -1 when the read fails

    QTest::newRow("numbers") << QByteArray(R"("sliderValue": 754, "durationStrm": 900.0)") << 754.0;
    QTest::newRow("position as a string")
        << QByteArray(R"("sliderValue": "120", "durationStrm": 900)") << 120.0;
    QTest::newRow("position null")
        << QByteArray(R"("sliderValue": null, "durationStrm": 900)") << -1.0;
    QTest::newRow("length missing") << QByteArray(R"("sliderValue": 1)") << -1.0;
    QTest::newRow("position not a number")
        << QByteArray(R"("sliderValue": "12a", "durationStrm": 900)") << -1.0;
    QTest::newRow("position true")
        << QByteArray(R"("sliderValue": true, "durationStrm": 900)") << -1.0;
}

void TestWatchingStreamUrls::watchingReads()
{
    QFETCH(QByteArray, fields);
    QFETCH(double, sliderValue);
    const std::string text = R"({"streamId": "1", "image": "", "title": "", "stream": "s", )" +
                             fields.toStdString() + "}";
    if (sliderValue < 0) {
        QVERIFY_THROWS_EXCEPTION(std::exception, readWatching(text));
        return;
    }
    QCOMPARE(readWatching(text).sliderValue(), sliderValue);
}

void TestWatchingStreamUrls::watchingRejectsAndWritesInvalidUtf8()
{
    const char *base = R"("sliderValue": 1, "durationStrm": 2, "stream": "s")";
    QVERIFY_THROWS_EXCEPTION(
        std::exception,
        readWatching(std::string(R"({"title": "t", "streamId": "1", )") + base + "}"));
    QVERIFY_THROWS_EXCEPTION(
        std::exception,
        readWatching(std::string(R"({"image": "", "title": "t", "streamId": 1, )") + base + "}"));
    QVERIFY_THROWS_EXCEPTION(
        std::exception,
        readWatching(std::string(R"({"image": null, "title": "t", "streamId": "1", )") + base +
                     "}"));

    const WatchingModel entry("1", "", "Caf\xE9", 1, 2, "s");
    QVERIFY(dumpJson(entry.toJson()).find("\"title\":\"Caf\xEF\xBF\xBD\"") != std::string::npos);
}

void TestWatchingStreamUrls::streamForms()
{
    const UserModel user = account("http://h:8080", "U", "P");
    const auto live = readChannelLiveList(R"([{"stream_id": 101}])");
    QCOMPARE(q(liveStreamUrl(user, live.front())), "http://h:8080/U/P/101");
    const MovieDetail movie = readMovieDetail(
        R"({"movie_data": {"stream_id": 42, "container_extension": "mkv"}, "info": {}})");
    QCOMPARE(q(movieStreamUrl(user, movie)), "http://h:8080/movie/U/P/42.mkv");
    const SerieDetails series =
        readSerieDetails(R"({"episodes": {"1": [{"id": 9, "container_extension": "mp4"}]}})");
    QCOMPARE(q(episodeStreamUrl(user, series.episodes().front().second.front())),
             "http://h:8080/series/U/P/9.mp4");
    const UserModel slash = account("http://h/", "U", "P");
    QCOMPARE(q(liveStreamUrl(slash, live.front())), "http://h//U/P/101");
}

void TestWatchingStreamUrls::absentPartsAreNull()
{
    const UserModel user = account("http://h", "U", "P");
    QCOMPARE(q(movieStreamUrl(user, readMovieDetail(R"({"movie_data": {"stream_id": 42}})"))),
             "http://h/movie/U/P/42.null");
    QCOMPARE(q(movieStreamUrl(user, readMovieDetail("{}"))), "http://h/movie/U/P/null.null");
    const auto live = readChannelLiveList(R"([{"name": "no id"}])");
    QCOMPARE(q(liveStreamUrl(UserModel(), live.front())), "null/null/null/null");
}

void TestWatchingStreamUrls::passwordSegmentDecodesBack()
{
    const std::string password = "a&b#c/d+e f?%\xC3\xA9";
    const std::string userName = "me@home";
    const UserModel user = account("http://h:8080", userName, password);
    const auto live = readChannelLiveList(R"([{"stream_id": 101}])");
    const QUrl url(q(liveStreamUrl(user, live.front())), QUrl::StrictMode);
    QVERIFY(url.isValid());
    QCOMPARE(url.host(), "h");
    QVERIFY(!url.hasQuery());
    QVERIFY(!url.hasFragment());
    const QStringList segments = url.path(QUrl::FullyEncoded).split('/');
    QCOMPARE(segments.size(), 4);
    QCOMPARE(QUrl::fromPercentEncoding(segments[1].toUtf8()), q(userName));
    QCOMPARE(QUrl::fromPercentEncoding(segments[2].toUtf8()), q(password));
    QCOMPARE(segments[3], "101");
}

void TestWatchingStreamUrls::plainCredentialsStayByteIdentical()
{
    const UserModel user = account("http://h:8080", "anna.k_1", "S3cr3t&x=y+z;!~*'()@:,$");
    const auto live = readChannelLiveList(R"([{"stream_id": 7}])");
    QCOMPARE(q(liveStreamUrl(user, live.front())),
             "http://h:8080/anna.k_1/S3cr3t&x=y+z;!~*'()@:,$/7");
}

void TestWatchingStreamUrls::logFormLeavesThePasswordOut_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("logged");

    QTest::newRow("live") << "http://h:8080/U/Secret/101"
                          << "http://h:8080/U//101";
    QTest::newRow("movie") << "http://h:8080/movie/U/Secret/42.mkv"
                           << "http://h:8080/movie/U//42.mkv";
    QTest::newRow("encoded") << "http://h/series/U/a%2Fb%23/9.mp4"
                             << "http://h/series/U//9.mp4";
    QTest::newRow("server with a path") << "http://h/iptv/U/Secret/1"
                                        << "http://h/iptv/U//1";
    QTest::newRow("too short to tell") << "http://h/x"
                                       << "http://h";
    QTest::newRow("no path") << "http://h"
                             << "http://h";
    QTest::newRow("user info") << "http://u:s%40x@h:8080/U/Secret/101"
                               << "http://h:8080/U//101";
    QTest::newRow("user info, no path") << "https://u:s@h"
                                        << "https://h";
}

void TestWatchingStreamUrls::logFormLeavesThePasswordOut()
{
    QFETCH(QString, address);
    QFETCH(QString, logged);
    QCOMPARE(q(streamUrlForLog(address.toStdString())), logged);
}

QTEST_APPLESS_MAIN(TestWatchingStreamUrls)
#include "test_watching_stream_urls.moc"
