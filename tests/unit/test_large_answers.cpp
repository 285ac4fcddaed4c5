// Large list answers are read in pieces of whole elements; every shape of
// answer must give exactly the records that reading it whole gives, and no
// stretch of it may make the rest go whole.

#include "repository/api/provider_request.h"
#include "repository/models/catalogue_readers.h"
#include "repository/models/json.h"
#include "repository/models/json_dump.h"
#include "repository/models/record_lists.h"

#include <QCoroTask>
#include <QTest>

#include <exception>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

// Well over the size from which answers are read in pieces.
constexpr int elementCount = 9000;

using Element = std::function<std::string(int)>;

// Builds one list element as raw JSON text. Name and extra go in unescaped, so a caller passes
// text already fit for JSON, and extra must end in a comma. With the name "Movie" and a four-digit
// i it is 268 bytes, so 9000 elements make about 2.4 million bytes, above the 2 MiB (2,097,152)
// that the size check in sameRecordsAsSmallAnswers demands. A much lower elementCount would fail
// there.
std::string movieElement(int i, const std::string &name, const std::string &extra = {})
{
    return R"({"num":)" + std::to_string(i + 1) + R"(,"name":")" + name +
           R"(","stream_type":"movie","stream_id":)" + std::to_string(1000 + i) +
           R"(,"stream_icon":"https:\/\/images.example\/posters\/)" + std::to_string(i) +
           R"(.jpg","rating":"7.5","rating_5based":3.75,"added":"1690000000",)" + extra +
           R"("category_id":"12","container_extension":"mkv","custom_sid":null,"direct_source":""})";
}

std::string answer(const Element &element, const std::string &separator = ",",
                   const std::string &lead = {})
{
    std::string body = lead + "[";
    for (int i = 0; i < elementCount; ++i) {
        // The separator goes before an element, not after it, so the list ends without a trailing
        // comma.
        if (i)
            body += separator;
        body += element(i);
    }
    return body + "]";
}

// Turns records into JSON text so that two readings can be compared with ==. A field that toJson
// leaves out is not compared.
std::vector<std::string> written(const std::vector<ChannelMovie> &records)
{
    std::vector<std::string> texts;
    for (const ChannelMovie &record : records)
        texts.push_back(dumpJson(record.toJson()));
    return texts;
}

// The same elements read as many small answers, each of them whole.
std::vector<std::string> readInSmallAnswers(const Element &element)
{
    std::vector<std::string> texts;
    // Makes 18 answers of 500 elements, about 134,000 bytes each for plain ones. The second bound
    // on i matters once elementCount is no multiple of 500. Separator and lead of a test row are
    // not used here.
    for (int first = 0; first < elementCount; first += 500) {
        std::string body = "[";
        for (int i = first; i < first + 500 && i < elementCount; ++i)
            body += (i == first ? "" : ",") + element(i);
        for (std::string &text : written(readChannelMovieList(body + "]")))
            texts.push_back(std::move(text));
    }
    return texts;
}

// The most the catalogue readers' parser held while reading, on a thread of its own.
std::size_t parserCapacityAfter(const std::function<void()> &read)
{
    std::size_t capacity = 0;
    std::exception_ptr error;
    // The capacity is asked for on the thread that did the reading, before it ends. An exception
    // leaving a thread's function would end the whole program, so it is carried out and rethrown
    // after the join.
    std::thread([&] {
        try {
            read();
        } catch (...) {
            error = std::current_exception();
        }
        capacity = catalogueReaders().threadParserCapacity();
    }).join();
    if (error)
        std::rethrow_exception(error);
    return capacity;
}

// The largest piece of these answers is the element of 700 KiB; reading the
// rest of an answer whole would take more than twice this.
constexpr std::size_t largestPieceBytes = std::size_t(1024) * 1024;

// Sends an empty answer through readAnswer just to run code where answers are read; the callback
// ignores the body and reports the capacity of that thread's parser.
QCoro::Task<std::size_t> parserCapacityOnAnswerThread()
{
    QCoro::Task<std::size_t> reading = readAnswer<std::size_t>(
        {}, [](std::string_view) { return std::size_t(threadParser().capacity()); });
    co_return co_await reading;
}

} // namespace

// Qt Test runs a slot once for each row that the slot of the same name ending in _data adds.
class TestLargeAnswers : public QObject
{
    Q_OBJECT

private slots:
    void sameRecordsAsSmallAnswers_data();
    void sameRecordsAsSmallAnswers();
    void brokenAnswersFail_data();
    void brokenAnswersFail();
    void answerThreadKeepsNoLargeParser();
};

// The element function is called once for the large answer and again for the small ones, so it
// must return the same text for the same i. Separator and lead change the large answer alone.
void TestLargeAnswers::sameRecordsAsSmallAnswers_data()
{
    QTest::addColumn<Element>("element");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QByteArray>("lead"); // before the list

    QTest::newRow("plain") << Element([](int i) { return movieElement(i, "Movie"); })
                           << QString(",") << QByteArray();
    QTest::newRow("blanks and line breaks between elements")
        << Element([](int i) { return movieElement(i, "Movie"); }) << QString(" ,\n  ")
        << QByteArray();
    QTest::newRow("byte-order mark") << Element([](int i) { return movieElement(i, "Movie"); })
                                     << QString(",") << QByteArray("\xEF\xBB\xBF");
    // The raw string keeps its backslashes, so the quotes stay escaped and "},{" lies inside a
    // JSON string. Cutting there would split a name.
    QTest::newRow("an element boundary's shape inside a name")
        << Element([](int i) { return movieElement(i, R"(A},{\"num\":1},{B)"); }) << QString(",")
        << QByteArray();
    QTest::newRow("boundary shapes filling long names") << Element([](int i) {
        std::string name;
        for (int k = 0; k < 40; ++k)
            name += "},{";
        return movieElement(i, name);
    }) << QString(",") << QByteArray();
    // Here "},{" stands outside any string but one level deeper, so telling strings apart is not
    // enough to find where an element ends.
    QTest::newRow("boundary shapes in a nested list of objects") << Element([](int i) {
        return movieElement(i, "Movie", R"("category_ids":[{"id":1},{"id":2}],)");
    }) << QString(",") << QByteArray();
    // Twelve ids give eleven inner boundaries per element: k = 0 adds {"id":0}, k = 1 adds
    // ,{"id":1} and so on.
    QTest::newRow("many boundary shapes in nested lists") << Element([](int i) {
        std::string ids;
        for (int k = 0; k < 12; ++k)
            ids += (k ? ",{\"id\":" : "{\"id\":") + std::to_string(k) + "}";
        return movieElement(i, "Movie", R"("category_ids":[)" + ids + "],");
    }) << QString(",") << QByteArray();
    // Element 2000 gets a name of 716,800 bytes, which still fits below largestPieceBytes
    // (1,048,576).
    QTest::newRow("one element of 700 KiB") << Element([](int i) {
        return movieElement(i, i == 2000 ? std::string(700 * 1024, 'x') : "Movie");
    }) << QString(",") << QByteArray();
    // Nine names (i = 999, 1999, up to 8999) end in a lone byte E9, which is not valid UTF-8. No
    // particular text is expected for them, just the same from both ways of reading.
    QTest::newRow("Latin-1 bytes in some names")
        << Element([](int i) { return movieElement(i, i % 1000 == 999 ? "Caf\xE9" : "Movie"); })
        << QString(",") << QByteArray();
}

void TestLargeAnswers::sameRecordsAsSmallAnswers()
{
    QFETCH(Element, element);
    QFETCH(QString, separator);
    QFETCH(QByteArray, lead);

    const std::string body = answer(element, separator.toStdString(), lead.toStdString());
    std::vector<std::string> records;
    const std::size_t parserCapacity =
        parserCapacityAfter([&] { records = written(readChannelMovieList(body)); });
    // Read on the test's own thread after the capacity was taken, so these small answers do not
    // count towards it.
    const std::vector<std::string> expected = readInSmallAnswers(element);
    // Checked against the known count first, since two readings that lost the same elements would
    // still be equal.
    QCOMPARE(records.size(), std::size_t(elementCount));
    QVERIFY(records == expected);
    // Read in pieces to the end: the parser never spanned the rest of the answer.
    QVERIFY2(parserCapacity <= largestPieceBytes, qPrintable(QString::number(parserCapacity)));
    // Gives the capacity limit its meaning: in a smaller answer, even a parser spanning all of it
    // could stay under the limit.
    QVERIFY(body.size() > 2 * largestPieceBytes);
}

// The elements bring their own trailing comma here, so that a single row can leave one out.
void TestLargeAnswers::brokenAnswersFail_data()
{
    QTest::addColumn<Element>("element");

    QTest::newRow("a comma missing in the middle") << Element([](int i) {
        return i == 4000 ? movieElement(i, "Movie") + " " : movieElement(i, "Movie") + ",";
    });
    // The text stays well-formed JSON; what must fail is an element that is no object.
    QTest::newRow("a number among the objects") << Element(
        [](int i) { return i == 6000 ? std::string("42,") : movieElement(i, "M") + ","; });
    // Element 3000 ends in a comma with its object still open, so the next "{" comes where a key
    // belongs.
    QTest::newRow("an unclosed element in the middle") << Element([](int i) {
        return i == 3000 ? std::string(R"({"num":1,"name":"x",)") : movieElement(i, "M") + ",";
    });
}

void TestLargeAnswers::brokenAnswersFail()
{
    QFETCH(Element, element);

    std::string body = "[";
    for (int i = 0; i < elementCount; ++i)
        body += element(i);
    // Overwrites the last element's comma with the closing bracket. This works because the odd
    // element of each row is never the last one.
    body.back() = ']';
    QVERIFY_THROWS_EXCEPTION(std::exception, readChannelMovieList(body));
    // The last element is longer than 100 bytes, so the cut falls inside it.
    body.resize(body.size() - 100); // cut off as by a dropped connection
    QVERIFY_THROWS_EXCEPTION(std::exception, readChannelMovieList(body));
}

// The thread that reads provider answers keeps no parser sized for a large
// answer that was read whole.
void TestLargeAnswers::answerThreadKeepsNoLargeParser()
{
    std::string listings = R"({"epg_listings": [)";
    // Each listing takes about 69 bytes, so 50,000 make roughly 3.4 million, well over the 2 MiB
    // checked below.
    for (int i = 0; i < 50000; ++i)
        listings += (i ? "," : "") + std::string(R"({"id": ")") + std::to_string(i) +
                    R"(", "title": "VGl0bGU=", "start": "2026-12-15 20:00:00"})";
    listings += "]}";
    QVERIFY(listings.size() > 2 * largestPieceBytes);
    QCoro::Task<std::size_t> reading =
        readAnswer<std::size_t>(QByteArray::fromStdString(listings),
                                [](std::string_view body) { return readEpgListings(body).size(); });
    // The large read has to be finished before the capacity is asked for; otherwise the figure
    // could be one from before it.
    QCOMPARE(QCoro::waitFor(reading), std::size_t(50000));
    QVERIFY(QCoro::waitFor(parserCapacityOnAnswerThread()) <= largestPieceBytes);
}

// Creates a QCoreApplication without a GUI; waitFor needs its event handling to wait for the
// tasks.
QTEST_GUILESS_MAIN(TestLargeAnswers)

#include "test_large_answers.moc"
