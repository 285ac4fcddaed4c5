/*
 * Checks how list answers become catalogue records and how those records become JSON again. The
 * table-driven write and round-trip tests share one path, writtenRecord, which wraps an element in
 * a list, picks the reader by kind and dumps the single record. The remaining record tests call
 * the readers directly, to look at accessors, the order of names, refusal by exception and the
 * repair of bad bytes. No state is kept between tests, and the last one only pins enum values.
 */
#include "repository/models/json.h"
#include "repository/models/json_dump.h"
#include "repository/models/record_lists.h"
#include "repository/models/type_category.h"

#include <QTest>

#include <nlohmann/json.hpp>

namespace {

// The records of a one-element list answer, written back as JSON text.
std::string writtenRecord(const QString &kind, const std::string &element)
{
    const std::string body = "[" + element + "]";
    const auto written = [](const auto &records) {
        // A reader that dropped or split the element is caught here, before front() is called on a
        // list that may be empty.
        if (records.size() != 1)
            throw std::runtime_error("expected one record");
        return dumpJson(records.front().toJson());
    };
    if (kind == "category")
        return written(readCategoryList(body));
    if (kind == "live")
        return written(readChannelLiveList(body));
    if (kind == "movie")
        return written(readChannelMovieList(body));
    if (kind == "series")
        return written(readChannelSerieList(body));
    // Every other kind is read as guide entries. Their list sits inside an object, so {"id":"1"}
    // is sent as {"epg_listings": [{"id":"1"}]}.
    return written(readEpgListings(R"({"epg_listings": )" + body + "}"));
}

} // namespace

// Qt Test pairs a slot with the one of the same name ending in _data and runs it once for each
// row, so the two must be renamed together.
class TestCatalogueRecords : public QObject
{
    Q_OBJECT

private slots:
    void readAndWrite_data();
    void readAndWrite();
    void storedFormRoundTrips_data();
    void storedFormRoundTrips();
    void accessorsGiveTheTexts();
    void listAnswers_data();
    void listAnswers();
    void rejectedAnswers_data();
    void rejectedAnswers();
    void invalidUtf8KeepsTheList();
    void typeCategoryOrder();
};

// The rows pin three ways of treating a value. Category, live, series and guide records turn
// scalars into text and a missing key into the text "null"; movies do the same with scalars but
// write a real null for a missing key; the live epg_channel_id keeps its JSON type.
void TestCatalogueRecords::readAndWrite_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("element");
    QTest::addColumn<QByteArray>("written");

    // The number 5 becomes the text "5", and the absent parent_id becomes a string of four
    // letters, not a JSON null.
    QTest::newRow("category: missing parent is the text null")
        << "category" << QByteArray(R"({"category_id": 5, "category_name": "News"})")
        << QByteArray(R"({"category_id":"5","category_name":"News","parent_id":"null"})");
    QTest::newRow("category: extra key dropped, key order of the record")
        << "category"
        << QByteArray(R"({"parent_id": 0, "x": [1], "category_name": "A", "category_id": "7"})")
        << QByteArray(R"({"category_id":"7","category_name":"A","parent_id":"0"})");
    // The number 0 in tv_archive and the text "0" in is_adult come out alike. The null of
    // epg_channel_id stays a real null, while the absent stream_type becomes the text "null".
    QTest::newRow("live: numbers as text, epg id null kept, missing keys null")
        << "live"
        << QByteArray(R"({"num": 1, "name": "One", "stream_id": 42, "epg_channel_id": null,
                          "tv_archive": 0, "is_adult": "0"})")
        << QByteArray(R"({"num":"1","name":"One","stream_type":"null","stream_id":"42",)"
                      R"("stream_icon":"null","epg_channel_id":null,"added":"null",)"
                      R"("is_adult":"0","category_id":"null","custom_sid":"null",)"
                      R"("tv_archive":"0","direct_source":"null","tv_archive_duration":"null"})");
    QTest::newRow("live: epg id text kept")
        << "live" << QByteArray(R"({"stream_id": "42", "epg_channel_id": "one.de"})")
        << QByteArray(
               R"({"num":"null","name":"null","stream_type":"null","stream_id":"42",)"
               R"("stream_icon":"null","epg_channel_id":"one.de","added":"null",)"
               R"("is_adult":"null","category_id":"null","custom_sid":"null",)"
               R"("tv_archive":"null","direct_source":"null","tv_archive_duration":"null"})");
    // Only the blanks between tokens go. Inside the list, 7 and 7.0 stay distinct, the escaped
    // quote stays escaped and the nested null survives.
    QTest::newRow("live: epg id number, real and list kept as they came")
        << "live" << QByteArray(R"({"epg_channel_id": [7, 7.0, "a\"b", {"k": null}], "name": "x"})")
        << QByteArray(R"({"num":"null","name":"x","stream_type":"null","stream_id":"null",)"
                      R"("stream_icon":"null","epg_channel_id":[7,7.0,"a\"b",{"k":null}],)"
                      R"("added":"null","is_adult":"null","category_id":"null",)"
                      R"("custom_sid":"null","tv_archive":"null","direct_source":"null",)"
                      R"("tv_archive_duration":"null"})");
    // The number 12 comes back as a number, not as the text "12".
    QTest::newRow("live: epg id missing is null")
        << "live" << QByteArray(R"({"epg_channel_id": 12})")
        << QByteArray(
               R"({"num":"null","name":"null","stream_type":"null","stream_id":"null",)"
               R"("stream_icon":"null","epg_channel_id":12,"added":"null",)"
               R"("is_adult":"null","category_id":"null","custom_sid":"null",)"
               R"("tv_archive":"null","direct_source":"null","tv_archive_duration":"null"})");
    // A name given as null and a num that is absent both come out as null. The values 7, 3.5 and
    // false become texts.
    QTest::newRow("movie: absent stays absent, ratings by their text form")
        << "movie"
        << QByteArray(R"({"stream_id": 51, "name": null, "rating": 7, "rating_5based": 3.5,
                          "is_adult": false})")
        << QByteArray(R"({"num":null,"name":null,"stream_type":null,"stream_id":"51",)"
                      R"("stream_icon":null,"rating":"7","rating_5based":"3.5","added":null,)"
                      R"("is_adult":"false","category_id":null,"container_extension":null,)"
                      R"("custom_sid":null,"direct_source":null})");
    // Together with the row above, this fixes that 7 gives "7" and 7.0 gives "7.0", so the two
    // must not be merged on the way through a double.
    QTest::newRow("movie: whole real keeps its fraction")
        << "movie" << QByteArray(R"({"rating": 7.0, "container_extension": "mkv"})")
        << QByteArray(R"({"num":null,"name":null,"stream_type":null,"stream_id":null,)"
                      R"("stream_icon":null,"rating":"7.0","rating_5based":null,"added":null,)"
                      R"("is_adult":null,"category_id":null,"container_extension":"mkv",)"
                      R"("custom_sid":null,"direct_source":null})");
    // The largest double is about 1.8e308, so converting 1e400 would lose the value. The text of
    // the answer has to be carried over instead.
    QTest::newRow("movie: a rating beyond the double range as written")
        << "movie" << QByteArray(R"({"rating": 1e400, "rating_5based": 5})")
        << QByteArray(R"({"num":null,"name":null,"stream_type":null,"stream_id":null,)"
                      R"("stream_icon":null,"rating":"1e400","rating_5based":"5","added":null,)"
                      R"("is_adult":null,"category_id":null,"container_extension":null,)"
                      R"("custom_sid":null,"direct_source":null})");
    // The unknown key holds a list, which must be skipped as a whole for rating and num after it
    // to be found.
    QTest::newRow("series: extra backdrop_path ignored")
        << "series"
        << QByteArray(R"({"series_id": 9, "name": "S", "backdrop_path": ["a"], "rating": 8.25,
                          "num": -1})")
        << QByteArray(R"({"num":"-1","name":"S","series_id":"9","cover":"null","plot":"null",)"
                      R"("rating":"8.25","rating_5based":"null","category_id":"null"})");
    // One timestamp comes as a number and the other as text, and both are written as text. The
    // title passes through exactly as it came.
    QTest::newRow("guide entry")
        << "epg" << QByteArray(R"({"id": "1", "title": "VGl0bGU=", "start": "2026-12-15 20:00:00",
                          "start_timestamp": 1797364800, "stop_timestamp": "1797368400"})")
        << QByteArray(R"({"id":"1","epg_id":"null","title":"VGl0bGU=","lang":"null",)"
                      R"("start":"2026-12-15 20:00:00","end":"null","description":"null",)"
                      R"("channel_id":"null","start_timestamp":"1797364800",)"
                      R"("stop_timestamp":"1797368400"})");
}

void TestCatalogueRecords::readAndWrite()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, element);
    QFETCH(QByteArray, written);
    // The comparison is byte for byte, so the key order and the absence of blanks are part of what
    // is checked.
    QCOMPARE(QByteArray::fromStdString(writtenRecord(kind, element.toStdString())), written);
}

void TestCatalogueRecords::storedFormRoundTrips_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("element");

    // The name is the text "null" itself, the same form a missing key takes in a live record. The
    // row also carries a real with a trailing zero and a boolean.
    QTest::newRow("live") << "live" << QByteArray(R"({"num": 3, "name": "null", "stream_id": 101,
                                            "epg_channel_id": 5.50, "tv_archive": true})");
    QTest::newRow("live epg text") << "live" << QByteArray(R"({"epg_channel_id": "null"})");
    // The container_extension must still be null after the second reading and not turn into the
    // text "null".
    QTest::newRow("movie") << "movie"
                           << QByteArray(R"({"stream_id": 51, "name": "A \"B\"", "rating": 7.0,
                                             "container_extension": null})");
    QTest::newRow("series") << "series"
                            << QByteArray(R"({"series_id": 9, "name": "Ünïcödé", "plot": "",
                                              "rating": 1e21})");
}

// A record written for storage and read back writes the same JSON again.
void TestCatalogueRecords::storedFormRoundTrips()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, element);
    const std::string first = writtenRecord(kind, element.toStdString());
    // The second writing is compared with the first, not with the original element. The first may
    // change the form, as when 101 becomes "101", but from then on the text must stay the same.
    QCOMPARE(QByteArray::fromStdString(writtenRecord(kind, first)),
             QByteArray::fromStdString(first));
}

void TestCatalogueRecords::accessorsGiveTheTexts()
{
    const auto live = readChannelLiveList(R"([{"stream_id": 42, "epg_channel_id": null},
                                              {"stream_id": "42", "epg_channel_id": "a.b"}])");
    QCOMPARE(live.size(), 2u);
    // The ids came as the number 42 and the text "42", so callers can compare ids without knowing
    // which form the answer used.
    QCOMPARE(live[0].stream_id(), live[1].stream_id());
    QCOMPARE(live[0].stream_id(), "42");
    // This accessor gives a JSON value, so a null can be told from a text. The accessor for added
    // gives only text, and its missing key reads as "null".
    QVERIFY(live[0].epg_channel_id().is_null());
    QCOMPARE(live[1].epg_channel_id().get<std::string>(), "a.b");
    QCOMPARE(live[0].added(), "null");

    const auto movies = readChannelMovieList(R"([{"name": "M", "stream_icon": null}])");
    QCOMPARE(movies.front().name(), std::optional<std::string_view>("M"));
    // Movie accessors give an optional, which is empty both for a key given as null, like
    // stream_icon, and for one that is absent, like container_extension.
    QVERIFY(!movies.front().stream_icon());
    QVERIFY(!movies.front().container_extension());
}

void TestCatalogueRecords::listAnswers_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("names");

    QTest::newRow("empty list") << QByteArray("[]") << QStringList();
    QTest::newRow("blanks around") << QByteArray(" \n[ ]\n") << QStringList();
    // The empty object still yields a record, whose name reads as "null". Leaving it out would
    // shift the records after it.
    QTest::newRow("order kept") << QByteArray(R"([{"name": "b"}, {"name": "a"}, {}])")
                                << QStringList{"b", "a", "null"};
    QTest::newRow("escaped key") << QByteArray(R"([{"na\u006de": "x"}])") << QStringList{"x"};
    // The backslashes before a quote decide whether it ends the text. In "\\" the pair is one
    // backslash and the quote closes the text; in "x\\\"" the third backslash escapes the quote,
    // which gives x\" as the name.
    QTest::newRow("escapes in texts")
        << QByteArray(R"([{"name": "a\/b\"c\\d\n\te"}, {"name": "\u00e9\/\\"}, {"name": "\\"},
                         {"name": "x\\\"" }, {"name": ""}])")
        << QStringList{"a/b\"c\\d\n\te", "\u00e9/\\", "\\", "x\\\"", ""};
    // One odd value must not empty the list.
    QTest::newRow("byte-order mark")
        << QByteArray("\xEF\xBB\xBF[{\"name\": \"a\"}]") << QStringList{"a"};
    QTest::newRow("lone surrogate in a name")
        << QByteArray(R"([{"name": "\ud800 One"}, {"name": "Two"}])")
        << QStringList{"\uFFFD One", "Two"};
    // The damaged key must not be taken for name: its value x is passed over, and the proper key
    // that follows supplies One.
    QTest::newRow("lone surrogate in a key")
        << QByteArray(R"([{"na\udc00me": "x", "name": "One"}, {"name": "Two"}])")
        << QStringList{"One", "Two"};
    QTest::newRow("number beyond the double range")
        << QByteArray(R"([{"name": "a", "rating": 1e400}, {"name": "b", "rating": -1e400}])")
        << QStringList{"a", "b"};
}

void TestCatalogueRecords::listAnswers()
{
    QFETCH(QByteArray, body);
    QFETCH(QStringList, names);
    QStringList read;
    // The length is passed along with the pointer, so the conversion does not depend on a
    // terminating zero after the name.
    for (const ChannelSerie &series : readChannelSerieList(body.toStdString()))
        read << QString::fromUtf8(series.name().data(), qsizetype(series.name().size()));
    QCOMPARE(read, names);
}

// Each of these must fail as a whole answer. In several rows a valid element comes first, and it
// must not be returned as a partial list.
void TestCatalogueRecords::rejectedAnswers_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("body");

    QTest::newRow("object root") << "live" << QByteArray(R"({"user_info": {"auth": 0}})");
    QTest::newRow("element not an object") << "live" << QByteArray(R"([{"name": "a"}, 5])");
    QTest::newRow("empty text") << "live" << QByteArray("");
    QTest::newRow("truncated") << "live" << QByteArray(R"([{"name": "a"}, {"name": )");
    QTest::newRow("unclosed list") << "live" << QByteArray(R"([{"name": "a"})");
    QTest::newRow("text after the list") << "live" << QByteArray(R"([{"name": "a"}] x)");
    // Values that are typed by their first byte but are not JSON.
    QTest::newRow("leading zero") << "live" << QByteArray(R"([{"num": 0123}])");
    QTest::newRow("letters after a number")
        << "category" << QByteArray(R"([{"parent_id": 12abc}])");
    QTest::newRow("point without a fraction") << "series" << QByteArray(R"([{"rating": 1.}])");
    QTest::newRow("cut-off null") << "live" << QByteArray(R"([{"name": nul}])");
    // Movies turn null into an absent value where live records turn it into text, so the malformed
    // token is tried on both.
    QTest::newRow("cut-off null, text or absent") << "movie" << QByteArray(R"([{"name": nul}])");
    // The next rows aim at epg_channel_id, which keeps its JSON form. Its value must be checked as
    // JSON even though it is not turned into text.
    QTest::newRow("leading zero, kept raw")
        << "live" << QByteArray(R"([{"epg_channel_id": 0123}])");
    QTest::newRow("cut-off null, kept raw") << "live" << QByteArray(R"([{"epg_channel_id": nul}])");
    QTest::newRow("cut-off false, kept raw")
        << "live" << QByteArray(R"([{"epg_channel_id": fals}])");
}

void TestCatalogueRecords::rejectedAnswers()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, body);
    // The text is copied once, outside the macros, so that only an exception from the reader
    // itself can satisfy them. Kinds without a branch of their own go to the live reader.
    const std::string text = body.toStdString();
    if (kind == "category")
        QVERIFY_THROWS_EXCEPTION(std::exception, readCategoryList(text));
    else if (kind == "movie")
        QVERIFY_THROWS_EXCEPTION(std::exception, readChannelMovieList(text));
    else if (kind == "series")
        QVERIFY_THROWS_EXCEPTION(std::exception, readChannelSerieList(text));
    else
        QVERIFY_THROWS_EXCEPTION(std::exception, readChannelLiveList(text));
}

// One bad byte in a name must not lose the category: it reads as U+FFFD and
// the record still writes.
void TestCatalogueRecords::invalidUtf8KeepsTheList()
{
    // The space after \xE9 also ends the C++ hex escape, which would otherwise take in any hex
    // digits that follow.
    const std::string body = "[{\"name\": \"Caf\xE9 TV\", \"stream_id\": 1}, {\"name\": \"ok\"}]";
    const auto channels = readChannelLiveList(body);
    QCOMPARE(channels.size(), 2u);
    // EF BF BD is U+FFFD in UTF-8, so the one bad byte grows to three and the blank after it is
    // kept.
    QCOMPARE(channels[0].name(), "Caf\xEF\xBF\xBD TV");
    const std::string written = dumpJson(channels[0].toJson());
    QVERIFY(written.find("Caf\xEF\xBF\xBD TV") != std::string::npos);
}

void TestCatalogueRecords::typeCategoryOrder()
{
    // The numbers themselves are pinned, not just their order: a new enumerator placed ahead of
    // one of these would shift its value and fail here.
    QCOMPARE(int(TypeCategory::live), 0);
    QCOMPARE(int(TypeCategory::movies), 1);
    QCOMPARE(int(TypeCategory::series), 2);
}

// No application object is created, so tests added here cannot rely on an event loop.
QTEST_APPLESS_MAIN(TestCatalogueRecords)
#include "test_catalogue_records.moc"
