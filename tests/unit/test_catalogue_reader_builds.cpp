// The catalogue readers are built once for each simdjson kernel. Every build
// this processor runs must read each answer to the same records and refuse
// the same answers as the build every processor runs.

#include "repository/models/catalogue_readers.h"
#include "repository/models/json_dump.h"

#include <QTest>

#include <simdjson.h>

#include <string>
#include <vector>

namespace {

// What a build makes of an answer: the records written back as JSON text, or
// "refused".
using Reading = std::vector<std::string>;

// Reads the body and writes each record back at once, so two builds can be compared as plain texts
// without comparing record types.
template <class Read> Reading readingOf(Read read, std::string_view body)
{
    Reading texts;
    try {
        for (const auto &record : read(body))
            texts.push_back(dumpJson(record.toJson()));
    } catch (const std::exception &) {
        // Assigning the list drops any texts already collected, so a failure leaves exactly one
        // entry. No real record can look like it, since a record's text is a JSON object and
        // starts with a brace.
        texts = {"refused"};
    }
    return texts;
}

Reading readingOf(const CatalogueReaders &readers, const QString &kind, std::string_view body)
{
    if (kind == "category")
        return readingOf(readers.categories, body);
    if (kind == "live")
        return readingOf(readers.liveChannels, body);
    if (kind == "series")
        return readingOf(readers.series, body);
    // Any kind other than the three named above goes to the movie reader.
    return readingOf(readers.movies, body);
}

// Escapes at every offset of a long string, so that they fall on each place of
// a kernel's blocks.
std::string escapesAtEveryOffset()
{
    std::string name;
    for (int i = 0; i < 70; ++i)
        name += std::string(std::size_t(i % 7), 'a') + (i % 3 ? "\\/" : "\\u00e9");
    return name;
}

// Name and rating go into the text unescaped. The name must already be in JSON's escaped form, and
// the rating brings its own quotes if it is to be a string, which lets a row pass 7, true or the
// malformed 0123.
std::string movie(int i, const std::string &name, const std::string &rating = "\"7.5\"")
{
    std::string element = R"({"num":)";
    element += std::to_string(i);
    element += R"(,"name":")";
    element += name;
    element += R"(","stream_type":"movie","stream_id":)";
    element += std::to_string(1000 + i);
    element += R"(,"stream_icon":"https:\/\/images.example\/p\/)";
    element += std::to_string(i);
    element += R"(.jpg","rating":)";
    element += rating;
    // The string "},{" inside category_ids looks like the border between two list elements. A
    // reader that looked for borders without tracking strings would cut the movie in two there.
    element +=
        R"(,"rating_5based":3.75,"category_ids":[1,{"a":"},{"}],"container_extension":"mkv",)"
        R"("custom_sid":null,"direct_source":""})";
    return element;
}

std::string listOf(const std::vector<std::string> &elements)
{
    std::string body = "[";
    for (const std::string &element : elements) {
        // A size above 1 means that an element already follows the opening bracket, so no comma
        // comes before the first one.
        if (body.size() > 1)
            body += ',';
        body += element;
    }
    body += ']';
    return body;
}

// An answer large enough to be read in pieces, with bytes that are not UTF-8.
std::string largeMovieAnswer()
{
    std::vector<std::string> elements;
    // Every 700th name, nine in all from 0 to 5600, holds the byte E9 followed by a space, which
    // is not valid UTF-8, and escaped quotes. The whole answer comes to about 1.5 MB.
    for (int i = 0; i < 6000; ++i)
        elements.push_back(movie(i, i % 700 == 0 ? "Caf\xE9 \\\"Noir\\\"" : "Movie"));
    return listOf(elements);
}

} // namespace

class TestCatalogueReaderBuilds : public QObject
{
    Q_OBJECT

private slots:
    void theBestRunnableBuildIsUsed();
    void everyBuildReadsAlike_data();
    void everyBuildReadsAlike();
};

void TestCatalogueReaderBuilds::theBestRunnableBuildIsUsed()
{
    const std::vector<const CatalogueReaders *> runnable = runnableCatalogueReaders();
    // Addresses are compared: the readers in use must be the very entry at the front of the list,
    // not merely an equal one.
    QCOMPARE(&catalogueReaders(), runnable.front());
    // The build every processor runs comes last: the kernel of the library's
    // own compiler flags.
    QCOMPARE(runnable.back()->kernel,
             std::string_view(SIMDJSON_STRINGIFY(SIMDJSON_BUILTIN_IMPLEMENTATION)));
    QStringList kernels;
    for (const CatalogueReaders *readers : runnable)
        kernels << readers->kernel;
    // The log shows which kernels a run covered. With a single runnable build, the comparison
    // below only sets that build against itself.
    qInfo("catalogue reader builds this processor runs: %s", qPrintable(kernels.join(", ")));
}

void TestCatalogueReaderBuilds::everyBuildReadsAlike_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("refused");

    const auto row = [](const char *name, const char *kind, const std::string &body,
                        bool refused = false) {
        QTest::newRow(name) << QString(kind) << QByteArray::fromStdString(body) << refused;
    };
    row("escapes at every offset of a long name", "movie",
        listOf({movie(1, escapesAtEveryOffset())}));
    row("escapes of every kind", "movie",
        listOf({movie(1, R"(\"q\" \\ \/ \b\f\n\r\t \u00e9\u20AC \ud83c\udfac)")}));
    // A high surrogate followed by a plain letter, then a low surrogate on its own. Both must be
    // read, not refused.
    row("half a surrogate pair", "movie", listOf({movie(1, R"(a\ud800b \udc00)")}));
    // None of these may be refused: 1e400 is beyond a double, the 30-digit number is beyond 64
    // bits, and true is not a number at all.
    row("numbers of every form", "movie",
        listOf({movie(1, "a", "7"), movie(2, "b", "7.0"), movie(3, "c", "-0"),
                movie(4, "d", "1e400"), movie(5, "e", "1.5E-7"),
                movie(6, "f", "123456789012345678901234567890"), movie(7, "g", "true")}));
    row("keys out of order, escaped and unknown", "live",
        R"([{"name":"One","st\u0072eam_id":7,"epg_channel_id":{"a":[1, 2]},"num":1,"x":[{}]},)"
        R"({"num":2,"epg_channel_id":null},{"epg_channel_id":"de.one"}])");
    row("categories", "category",
        R"([{"category_id":"1","category_name":"News","parent_id":0},{"category_id":2}])");
    row("series", "series", R"([{"num":1,"name":"S","series_id":9,"rating":"8","cover":""}])");
    row("large answer with bytes that are not UTF-8", "movie", largeMovieAnswer());
    row("a number that only starts like one", "movie", listOf({movie(1, "a", "0123")}), true);
    row("a token that only starts like null", "live", R"([{"num":nul}])", true);
    row("an escape JSON does not know", "movie", listOf({movie(1, R"(a\x)")}), true);
    row("a \\u escape without four hex digits", "movie", listOf({movie(1, R"(\u12G4)")}), true);
    row("text after the list", "movie", listOf({movie(1, "a")}) + " x", true);
    std::string cut = largeMovieAnswer();
    // The last movie is longer than 100 bytes, so the cut falls inside it, after 5999 complete
    // ones. The answer must still be refused as a whole.
    cut.resize(cut.size() - 100);
    row("large answer cut short", "movie", cut, true);
}

void TestCatalogueReaderBuilds::everyBuildReadsAlike()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, body);
    QFETCH(bool, refused);

    const std::vector<const CatalogueReaders *> runnable = runnableCatalogueReaders();
    const Reading expected = readingOf(*runnable.back(), kind, body.toStdString());
    // The reference build is checked against the table first. Without this, builds that all
    // wrongly accepted or refused an answer would still agree and pass.
    QCOMPARE(expected == Reading{"refused"}, refused);
    for (const CatalogueReaders *readers : runnable) {
        const Reading reading = readingOf(*readers, kind, body.toStdString());
        QVERIFY2(reading == expected, readers->kernel);
    }
}

QTEST_GUILESS_MAIN(TestCatalogueReaderBuilds)

#include "test_catalogue_reader_builds.moc"
