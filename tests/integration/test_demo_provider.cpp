/*
 * Starts DemoProvider as a local HTTP server and checks its answers through a bare
 * QNetworkAccessManager. One provider serves the test functions except the last, which starts its
 * own with a verbose log. Faults and recorded requests are cleared before each function, so
 * request counts start from zero. The helpers turn a reply into an Answer by running the event
 * loop until the reply finishes.
 */
#include "support/demo_provider.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QtEndian>

#include <memory>

namespace {
struct Answer
{
    int status = 0;
    QByteArray body;
    QByteArray contentRange;
    QByteArray contentLength;
};

// Takes ownership of the reply, which is deleted on return, so the Answer holds copies. A reply
// still unfinished after 20 seconds gives a default Answer, whose status 0 matches no HTTP status.
Answer finish(QNetworkReply *unfinished)
{
    std::unique_ptr<QNetworkReply> reply(unfinished);
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    // A reply that finished before the spy was attached would not signal again, hence the first
    // check.
    if (!reply->isFinished() && !finished.wait(20'000))
        return {};
    return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll(),
            reply->rawHeader("Content-Range"), reply->rawHeader("Content-Length")};
}

Answer fetch(QNetworkAccessManager &network, const QNetworkRequest &request)
{
    return finish(network.get(request));
}

Answer fetch(QNetworkAccessManager &network, const QUrl &url)
{
    return fetch(network, QNetworkRequest(url));
}

// The body sent for refused credentials. In the "rejected" row below it comes with status 200, so
// the body is what tells it from a success.
const QByteArray rejected = QByteArrayLiteral(R"({"user_info": {"auth": 0}})");
} // namespace

class TestDemoProvider : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void categoriesWithEncodedCredentials();
    void rangeRequestOnTheMovie();
    void wrongCredentials();
    void faultSwitches_data();
    void faultSwitches();
    void refusesUnknownFaults();
    void verboseLogMasksThePassword();

private:
    std::unique_ptr<DemoProvider> m_provider;
    QNetworkAccessManager m_network;
};

void TestDemoProvider::initTestCase()
{
    DemoProvider::Options options;
    options.username = QStringLiteral("demo");
    // Every character that needs encoding in a path segment or a query value.
    options.password = QStringLiteral("p/w#x &+y?");
    m_provider = std::make_unique<DemoProvider>(options);
    QVERIFY(m_provider->isRunning());
    QVERIFY(m_provider->baseUrl().startsWith(QLatin1String("http://127.0.0.1:")));
}

void TestDemoProvider::init()
{
    QVERIFY(m_provider->clearFaults());
    QVERIFY(m_provider->clearRequests());
}

void TestDemoProvider::categoriesWithEncodedCredentials()
{
    const Answer answer =
        fetch(m_network, m_provider->apiUrl(QStringLiteral("get_vod_categories")));
    QCOMPARE(answer.status, 200);
    QVERIFY2(answer.body.startsWith(R"([{"category_id": "10", "category_name": "Action")"),
             answer.body.constData());

    const QStringList requests = m_provider->requests();
    QCOMPARE(requests.size(), 1);
    // Just the two ends of the address are compared, which leaves the exact encoding of the
    // password open. That it was decoded correctly shows in the category list above, as a wrong
    // password gets the rejected body.
    QVERIFY2(requests[0].startsWith(QLatin1String("/player_api.php?password=")),
             qPrintable(requests[0]));
    QVERIFY2(requests[0].endsWith(QLatin1String("&username=demo&action=get_vod_categories")),
             qPrintable(requests[0]));
}

void TestDemoProvider::rangeRequestOnTheMovie()
{
    const QUrl movie = m_provider->streamUrl(QStringLiteral("movie"), QStringLiteral("1001.mp4"));
    // HEAD brings the headers without the body, so the size is known before any part is asked for.
    const Answer head = finish(m_network.head(QNetworkRequest(movie)));
    QCOMPARE(head.status, 200);
    const qint64 size = head.contentLength.toLongLong();
    QVERIFY(size > 100'000);

    QNetworkRequest request(movie);
    // Both ends of a byte range are inclusive: 0-99 is 100 bytes.
    request.setRawHeader("Range", "bytes=0-99");
    const Answer range = fetch(m_network, request);
    QCOMPARE(range.status, 206);
    QCOMPARE(range.body.size(), 100);
    QCOMPARE(range.contentRange, "bytes 0-99/" + QByteArray::number(size));
    // An MP4 box starts with a four-byte big-endian size, which counts the header itself, then a
    // four-byte type, so the type is at bytes 4 to 7.
    QCOMPARE(range.body.mid(4, 4), "ftyp");
    // Written for streaming: the index ("moov") follows the file type box, before the media.
    const auto fileTypeSize = qFromBigEndian<quint32>(range.body.constData());
    // The size of the first box is the offset of the second: with a size of 32, the second type is
    // at bytes 36 to 39. It has to lie within the 100 bytes fetched.
    QCOMPARE(range.body.mid(fileTypeSize + 4, 4), "moov");

    // Offsets run from 0 to size - 1, so a range that starts at size has no byte to give and is
    // answered with 416.
    request.setRawHeader("Range", "bytes=" + QByteArray::number(size) + '-');
    QCOMPARE(fetch(m_network, request).status, 416);

    const Answer episode = fetch(
        m_network, m_provider->streamUrl(QStringLiteral("series"), QStringLiteral("200111.mp4")));
    QCOMPARE(episode.status, 200);
    QCOMPARE(episode.body.mid(4, 4), "ftyp");
}

void TestDemoProvider::wrongCredentials()
{
    const QString wrong = m_provider->baseUrl() + QStringLiteral("/movie/demo/wrong/1001.mp4");
    // Stream paths refuse by status, while the API call below reports the refusal in its body.
    QCOMPARE(fetch(m_network, QUrl(wrong)).status, 401);
    const QUrl api(m_provider->baseUrl() +
                   QStringLiteral("/player_api.php?password=wrong&username=demo"));
    QCOMPARE(fetch(m_network, api).body, rejected);
}

void TestDemoProvider::faultSwitches_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("bodyStart");
    QTest::addColumn<int>("requestCount");

    const QString categories = QStringLiteral("get_live_categories");
    const QString details = QStringLiteral("get_vod_info");
    const QByteArray list = R"([{"category_id": "1")";
    const auto row = [](const char *name, const char *fault, const QString &action, int status,
                        const QByteArray &bodyStart, int requestCount = 1) {
        QTest::newRow(name) << QString::fromLatin1(fault) << action << status << bodyStart
                            << requestCount;
    };
    row("500", "status:500", categories, 500, "Internal");
    row("204", "status:204", categories, 204, {});
    row("empty", "empty", categories, 200, {});
    row("[]", "empty-array", details, 200, "[]");
    row("not JSON", "not-json", categories, 200, "<html>");
    row("rejected", "rejected", categories, 200, rejected);
    // The part after @ limits the fault to one action: the same fault leaves the categories at 200
    // here and gives the details 503 in the next row.
    row("other action", "status:503@get_vod_info", categories, 200, list);
    row("that action", "status:503@get_vod_info", details, 503, "Service Unavailable");
    row("slow", "slow", categories, 200, list);
    // Two requests are recorded: the one that is redirected and the one the network manager sends
    // on following it.
    row("redirect", "redirect", categories, 200, list, 2);
}

void TestDemoProvider::faultSwitches()
{
    QFETCH(QString, fault);
    QFETCH(QString, action);
    QFETCH(int, status);
    QFETCH(QByteArray, bodyStart);
    QFETCH(int, requestCount);

    // The slow row has to stay well under the 20 seconds that finish waits.
    QVERIFY(m_provider->setSlowSeconds(0.2));
    QVERIFY(m_provider->setFault(fault));
    const DemoProvider::Parameters movie{{QStringLiteral("vod_id"), QStringLiteral("1001")}};
    const Answer answer = fetch(m_network, m_provider->apiUrl(action, movie));
    QCOMPARE(answer.status, status);
    QVERIFY2(answer.body.startsWith(bodyStart), answer.body.left(200).constData());
    // Any body starts with an empty prefix, so rows without a body start need an exact comparison.
    if (bodyStart.isEmpty())
        QCOMPARE(answer.body, QByteArray());
    const QStringList requests = m_provider->requests();
    QVERIFY2(requests.size() == requestCount, qPrintable(requests.join(u'\n')));

    // Clearing must bring back normal service for the same address without a restart.
    QVERIFY(m_provider->clearFaults());
    QCOMPARE(fetch(m_network, m_provider->apiUrl(action, movie)).status, 200);
}

void TestDemoProvider::refusesUnknownFaults()
{
    // Has to come before setFault, which prints the warning. The test also fails if the announced
    // message does not appear.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("unknown scope.*get_vod_infos")));
    QVERIFY(!m_provider->setFault(QStringLiteral("empty@get_vod_infos")));
    // The refused fault must leave nothing behind that alters later answers.
    QCOMPARE(fetch(m_network, m_provider->apiUrl(QStringLiteral("get_vod_info"))).status, 200);
}

void TestDemoProvider::verboseLogMasksThePassword()
{
    // A provider of its own, since verbose and the password are options given at construction.
    DemoProvider::Options options;
    options.username = QStringLiteral("demo");
    options.password = QStringLiteral("p@ss w&rd#1");
    options.verbose = true;
    DemoProvider provider(options);
    QVERIFY(provider.isRunning());

    // The query and the stream paths as the client and the player send them, and a path
    // with the characters a path segment may carry unescaped.
    const QList<QUrl> addresses{
        provider.apiUrl(QStringLiteral("get_live_categories")),
        provider.streamUrl({}, QStringLiteral("101")),
        provider.streamUrl(QStringLiteral("movie"), QStringLiteral("1001.mp4")),
        QUrl::fromEncoded(provider.baseUrl().toUtf8() + "/demo/p@ss%20w&rd%231/101")};
    for (const QUrl &address : addresses)
        QCOMPARE(fetch(m_network, QNetworkRequest(address)).status, 200);

    // Polls, as the log output may trail the answers. Four addresses mean four GET lines, so the
    // checks below look at the lines of all four requests.
    QTRY_COMPARE(provider.errorOutput().count(QLatin1String("\"GET ")), addresses.size());
    const QString log = provider.errorOutput();
    // The password is searched for raw, fully percent-encoded and with just some characters
    // encoded; the last, shorter text catches a password masked only in part.
    for (const QString &secret :
         {options.password, QString::fromUtf8(QUrl::toPercentEncoding(options.password)),
          QStringLiteral("p@ss%20w&rd%231"), QStringLiteral("p%40ss")})
        QVERIFY2(!log.contains(secret), qPrintable(log));
    // One mask per request shows that the password was replaced; the searches above would also
    // pass if it had been cut out.
    QCOMPARE(log.count(QLatin1String("***")), addresses.size());
}

QTEST_GUILESS_MAIN(TestDemoProvider)
#include "test_demo_provider.moc"
