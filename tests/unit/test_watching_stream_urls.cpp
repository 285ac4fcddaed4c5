/*
 * Checks the saved record of a watched stream and the addresses built for live channels, films and
 * episodes. The record goes through JSON and back, with some leniency for its position but none
 * for its texts. An address is put together from the account's server, user name and password and
 * the provider's id and extension; a second text for the log leaves the password out. Credentials
 * are escaped where needed, while an id or extension that would change the address's structure is
 * refused with a StreamAddressError. The account and provider data come from JSON through the same
 * readers throughout.
 */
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

// Whatever fromJson() throws comes out of this call, which the tests of refused input depend on.
WatchingModel readWatching(const std::string &text)
{
    return readJsonObject(text, [](JsonObject &json) { return WatchingModel::fromJson(json); });
}

// The server goes in as server_url inside the JSON and no separate address is given, so the tests
// control the exact text, including a closing slash.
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

QString url(const StreamAddress &address)
{
    return q(address.url);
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
    void providerPiecesKeepTheAddressShape_data();
    void providerPiecesKeepTheAddressShape();
    void liveIdsKeepTheAddressShape();
};

void TestWatchingStreamUrls::watchingRoundTrip()
{
    const WatchingModel entry("51", "http://img/p.jpg", "Film", 754, 5400,
                              "http://h:8080/movie/u/p/51.mkv");
    const std::string written = dumpJson(entry.toJson());
    // Whole numbers are written with ".0", and "stream" comes before "durationStrm", unlike in the
    // constructor.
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
    // A position held as text is converted: "120" reads as 120.0.
    QTest::newRow("position as a string")
        << QByteArray(R"("sliderValue": "120", "durationStrm": 900)") << 120.0;
    QTest::newRow("position null")
        << QByteArray(R"("sliderValue": null, "durationStrm": 900)") << -1.0;
    // The length is required, so the whole read fails although the position is fine; hence -1.
    QTest::newRow("length missing") << QByteArray(R"("sliderValue": 1)") << -1.0;
    // The whole text has to be a number; the leading 12 is not enough.
    QTest::newRow("position not a number")
        << QByteArray(R"("sliderValue": "12a", "durationStrm": 900)") << -1.0;
    QTest::newRow("position true")
        << QByteArray(R"("sliderValue": true, "durationStrm": 900)") << -1.0;
}

void TestWatchingStreamUrls::watchingReads()
{
    QFETCH(QByteArray, fields);
    QFETCH(double, sliderValue);
    // The text before the row's fields ends in a comma, so each row must supply at least one field
    // to stay valid JSON.
    const std::string text = R"({"streamId": "1", "image": "", "title": "", "stream": "s", )" +
                             fields.toStdString() + "}";
    // A negative value marks a row that must fail, so these rows cannot describe a record with a
    // negative position.
    if (sliderValue < 0) {
        QVERIFY_THROWS_EXCEPTION(std::exception, readWatching(text));
        return;
    }
    QCOMPARE(readWatching(text).sliderValue(), sliderValue);
}

void TestWatchingStreamUrls::watchingRejectsAndWritesInvalidUtf8()
{
    // The parts that are fine in all three cases below; what differs is the image or the id. The
    // first case lacks the image.
    const char *base = R"("sliderValue": 1, "durationStrm": 2, "stream": "s")";
    QVERIFY_THROWS_EXCEPTION(
        std::exception,
        readWatching(std::string(R"({"title": "t", "streamId": "1", )") + base + "}"));
    // The id is a number here; it is refused and not turned into text, unlike many values of the
    // login answer.
    QVERIFY_THROWS_EXCEPTION(
        std::exception,
        readWatching(std::string(R"({"image": "", "title": "t", "streamId": 1, )") + base + "}"));
    // A null image is refused just like a missing one, while the empty string in the case before
    // is not what fails there.
    QVERIFY_THROWS_EXCEPTION(
        std::exception,
        readWatching(std::string(R"({"image": null, "title": "t", "streamId": "1", )") + base +
                     "}"));

    // The single byte E9 is not valid UTF-8. Writing must not throw on it but put the replacement
    // character, bytes EF BF BD, in its place.
    const WatchingModel entry("1", "", "Caf\xE9", 1, 2, "s");
    QVERIFY(dumpJson(entry.toJson()).find("\"title\":\"Caf\xEF\xBF\xBD\"") != std::string::npos);
}

void TestWatchingStreamUrls::streamForms()
{
    const UserModel user = account("http://h:8080", "U", "P");
    const auto live = readChannelLiveList(R"([{"stream_id": 101}])");
    // A live address has neither a kind such as "movie" before the user name nor an extension
    // after the id.
    QCOMPARE(url(liveStreamUrl(user, live.front())), "http://h:8080/U/P/101");
    const MovieDetail movie = readMovieDetail(
        R"({"movie_data": {"stream_id": 42, "container_extension": "mkv"}, "info": {}})");
    QCOMPARE(url(movieStreamUrl(user, movie)), "http://h:8080/movie/U/P/42.mkv");
    const SerieDetails series =
        readSerieDetails(R"({"episodes": {"1": [{"id": 9, "container_extension": "mp4"}]}})");
    // episodes() holds pairs of a season and its list, so this picks the first episode of season
    // "1".
    QCOMPARE(url(episodeStreamUrl(user, series.episodes().front().second.front())),
             "http://h:8080/series/U/P/9.mp4");
    // The server text is joined on as it stands, so its closing slash leads to two slashes in a
    // row.
    const UserModel slash = account("http://h/", "U", "P");
    QCOMPARE(url(liveStreamUrl(slash, live.front())), "http://h//U/P/101");
}

void TestWatchingStreamUrls::absentPartsAreNull()
{
    const UserModel user = account("http://h", "U", "P");
    // A missing extension or id does not stop the address from being made; the word "null" takes
    // its place.
    QCOMPARE(url(movieStreamUrl(user, readMovieDetail(R"({"movie_data": {"stream_id": 42}})"))),
             "http://h/movie/U/P/42.null");
    QCOMPARE(url(movieStreamUrl(user, readMovieDetail("{}"))), "http://h/movie/U/P/null.null");
    const auto live = readChannelLiveList(R"([{"name": "no id"}])");
    // An empty model has no server or user part at all, so those three pieces read as "null" as
    // well.
    QCOMPARE(url(liveStreamUrl(UserModel(), live.front())), "null/null/null/null");
}

void TestWatchingStreamUrls::passwordSegmentDecodesBack()
{
    // Holds characters that would end or split a path segment if left bare, such as #, / and ?,
    // along with a percent sign, a blank and a two-byte UTF-8 letter.
    const std::string password = "a&b#c/d+e f?%\xC3\xA9";
    const std::string userName = "me@home";
    const UserModel user = account("http://h:8080", userName, password);
    const auto live = readChannelLiveList(R"([{"stream_id": 101}])");
    // Strict mode rejects wrong escapes, where the tolerant default would quietly repair them and
    // hide a mistake.
    const QUrl address(url(liveStreamUrl(user, live.front())), QUrl::StrictMode);
    QVERIFY(address.isValid());
    QCOMPARE(address.host(), "h");
    QVERIFY(!address.hasQuery());
    QVERIFY(!address.hasFragment());
    // The fully encoded path keeps an escaped slash as %2F, so the split finds only real
    // separators. The leading slash gives an empty first piece, hence four: empty, user, password
    // and id.
    const QStringList segments = address.path(QUrl::FullyEncoded).split('/');
    QCOMPARE(segments.size(), 4);
    QCOMPARE(QUrl::fromPercentEncoding(segments[1].toUtf8()), q(userName));
    QCOMPARE(QUrl::fromPercentEncoding(segments[2].toUtf8()), q(password));
    QCOMPARE(segments[3], "101");
}

void TestWatchingStreamUrls::plainCredentialsStayByteIdentical()
{
    // These characters are all allowed in a path segment, so escaping must leave them alone.
    const UserModel user = account("http://h:8080", "anna.k_1", "S3cr3t&x=y+z;!~*'()@:,$");
    const auto live = readChannelLiveList(R"([{"stream_id": 7}])");
    QCOMPARE(url(liveStreamUrl(user, live.front())),
             "http://h:8080/anna.k_1/S3cr3t&x=y+z;!~*'()@:,$/7");
}

// The log text is made from the parts, so no id or extension can move the
// password out of its place in it.
void TestWatchingStreamUrls::providerPiecesKeepTheAddressShape_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QByteArray>("episode"); // the episode's JSON object
    QTest::addColumn<QString>("address");    // empty: refused
    QTest::addColumn<QString>("logged");

    // An empty address marks a row that must be refused; its "logged" column then holds the
    // message of the exception.
    const QString refused;
    // In the log text the password's segment stays but is empty, which gives the two slashes after
    // U.
    QTest::newRow("plain") << "http://h:8080"
                           << QByteArray(R"({"id": 9, "container_extension": "mp4"})")
                           << "http://h:8080/series/U/Secret/9.mp4"
                           << "http://h:8080/series/U//9.mp4";
    QTest::newRow("server with a path")
        << "http://h/iptv" << QByteArray(R"({"id": 9, "container_extension": "mp4"})")
        << "http://h/iptv/series/U/Secret/9.mp4"
        << "http://h/iptv/series/U//9.mp4";
    // Credentials inside the server address stay in the address itself but are left out of the log
    // text.
    QTest::newRow("user info before the host")
        << "http://u:s%40x@h:8080" << QByteArray(R"({"id": 9, "container_extension": "mp4"})")
        << "http://u:s%40x@h:8080/series/U/Secret/9.mp4"
        << "http://h:8080/series/U//9.mp4";
    // A blank and a percent sign can be escaped without adding a segment, so "9 a%" becomes
    // 9%20a%25 and is not refused.
    QTest::newRow("blank and percent escaped")
        << "http://h" << QByteArray(R"({"id": "9 a%", "container_extension": "mp4"})")
        << "http://h/series/U/Secret/9%20a%25.mp4"
        << "http://h/series/U//9%20a%25.mp4";
    // Joined on as it is, this would end in "42.m/kv" and so add a segment.
    QTest::newRow("slash in the extension")
        << "http://h" << QByteArray(R"({"id": 42, "container_extension": "m/kv"})") << refused
        << "the provider's file extension \"m/kv\" would change the stream's address";
    QTest::newRow("slash in the id")
        << "http://h" << QByteArray(R"({"id": "12/34", "container_extension": "mp4"})") << refused
        << "the provider's stream id \"12/34\" would change the stream's address";
    QTest::newRow("query in the id")
        << "http://h" << QByteArray(R"({"id": "1?a=b", "container_extension": "mp4"})") << refused
        << "the provider's stream id \"1?a=b\" would change the stream's address";
    QTest::newRow("fragment in the extension")
        << "http://h" << QByteArray(R"({"id": 1, "container_extension": "mp4#x"})") << refused
        << "the provider's file extension \"mp4#x\" would change the stream's address";
    // JSON and C++ both write one backslash as two, so the id and the expected message each
    // contain a single one.
    QTest::newRow("backslash in the id")
        << "http://h" << QByteArray(R"({"id": "..\\1", "container_extension": "mp4"})") << refused
        << "the provider's stream id \"..\\1\" would change the stream's address";
    // As a segment, two dots mean the folder above, so this id is refused although it has no
    // separator in it.
    QTest::newRow("dots for an id")
        << "http://h" << QByteArray(R"({"id": "..", "container_extension": ""})") << refused
        << "the provider's stream id \"..\" would change the stream's address";
    // An empty id is refused with a message of its own, while a missing id is written as "null".
    QTest::newRow("empty id") << "http://h"
                              << QByteArray(R"({"id": "", "container_extension": "mp4"})")
                              << refused << "the provider gave the stream no id";
}

void TestWatchingStreamUrls::providerPiecesKeepTheAddressShape()
{
    QFETCH(QString, server);
    QFETCH(QByteArray, episode);
    QFETCH(QString, address);
    QFETCH(QString, logged);
    const UserModel user = account(server.toStdString(), "U", "Secret");
    const SerieDetails series =
        readSerieDetails(R"({"episodes": {"1": [)" + episode.toStdString() + "]}}");
    const Episode &first = series.episodes().front().second.front();
    if (address.isEmpty()) {
        // Caught by hand because the message has to be compared too. QFAIL returns from the test
        // without throwing, so the handler cannot swallow it.
        try {
            (void)episodeStreamUrl(user, first);
            QFAIL("an address that changes shape was made");
        } catch (const StreamAddressError &error) {
            QCOMPARE(QString::fromUtf8(error.what()), logged);
        }
        // No address exists for a refused row, so the checks below do not apply.
        return;
    }
    const StreamAddress made = episodeStreamUrl(user, first);
    QCOMPARE(q(made.url), address);
    QCOMPARE(q(made.logText), logged);
}

// A live channel's id is the whole last segment: the same rules hold there.
void TestWatchingStreamUrls::liveIdsKeepTheAddressShape()
{
    const UserModel user = account("http://h", "U", "Secret");
    // The second id has a slash after its dot, the third is only dots; both must be refused, the
    // first not.
    const auto live = readChannelLiveList(
        R"([{"stream_id": 101}, {"stream_id": "42.m/kv"}, {"stream_id": ".."}])");
    const StreamAddress plain = liveStreamUrl(user, live[0]);
    QCOMPARE(q(plain.url), "http://h/U/Secret/101");
    QCOMPARE(q(plain.logText), "http://h/U//101");
    // The list itself reads without complaint; the refusal comes only when the address is built.
    QVERIFY_THROWS_EXCEPTION(StreamAddressError, (void)liveStreamUrl(user, live[1]));
    QVERIFY_THROWS_EXCEPTION(StreamAddressError, (void)liveStreamUrl(user, live[2]));
}

QTEST_APPLESS_MAIN(TestWatchingStreamUrls)
#include "test_watching_stream_urls.moc"
