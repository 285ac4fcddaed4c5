#include "support/demo_provider.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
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

Answer finish(QNetworkReply *unfinished)
{
    std::unique_ptr<QNetworkReply> reply(unfinished);
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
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
    m_provider->clearFaults();
    m_provider->clearRequests();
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
    QVERIFY2(requests[0].startsWith(QLatin1String("/player_api.php?password=")),
             qPrintable(requests[0]));
    QVERIFY2(requests[0].endsWith(QLatin1String("&username=demo&action=get_vod_categories")),
             qPrintable(requests[0]));
}

void TestDemoProvider::rangeRequestOnTheMovie()
{
    const QUrl movie = m_provider->streamUrl(QStringLiteral("movie"), QStringLiteral("1001.mp4"));
    const Answer head = finish(m_network.head(QNetworkRequest(movie)));
    QCOMPARE(head.status, 200);
    const qint64 size = head.contentLength.toLongLong();
    QVERIFY(size > 100'000);

    QNetworkRequest request(movie);
    request.setRawHeader("Range", "bytes=0-99");
    const Answer range = fetch(m_network, request);
    QCOMPARE(range.status, 206);
    QCOMPARE(range.body.size(), 100);
    QCOMPARE(range.contentRange, "bytes 0-99/" + QByteArray::number(size));
    QCOMPARE(range.body.mid(4, 4), "ftyp");
    // Written for streaming: the index ("moov") follows the file type box, before the media.
    const auto fileTypeSize = qFromBigEndian<quint32>(range.body.constData());
    QCOMPARE(range.body.mid(fileTypeSize + 4, 4), "moov");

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

    const QString categories = QStringLiteral("get_live_categories");
    const QString details = QStringLiteral("get_vod_info");
    QTest::newRow("500") << "status:500" << categories << 500 << QByteArray("Internal");
    QTest::newRow("204") << "status:204" << categories << 204 << QByteArray();
    QTest::newRow("empty") << "empty" << categories << 200 << QByteArray();
    QTest::newRow("[]") << "empty-array" << details << 200 << QByteArray("[]");
    QTest::newRow("not JSON") << "not-json" << categories << 200 << QByteArray("<html>");
    QTest::newRow("rejected") << "rejected" << categories << 200 << rejected;
    QTest::newRow("other action") << "status:503@get_vod_info" << categories << 200
                                  << QByteArray(R"([{"category_id": "1")");
    QTest::newRow("that action") << "status:503@get_vod_info" << details << 503
                                 << QByteArray("Service Unavailable");
    QTest::newRow("slow") << "slow" << categories << 200 << QByteArray(R"([{"category_id": "1")");
}

void TestDemoProvider::faultSwitches()
{
    QFETCH(QString, fault);
    QFETCH(QString, action);
    QFETCH(int, status);
    QFETCH(QByteArray, bodyStart);

    m_provider->setSlowSeconds(0.2);
    m_provider->setFault(fault);
    const DemoProvider::Parameters movie{{QStringLiteral("vod_id"), QStringLiteral("1001")}};
    const Answer answer = fetch(m_network, m_provider->apiUrl(action, movie));
    QCOMPARE(answer.status, status);
    QVERIFY2(answer.body.startsWith(bodyStart), answer.body.left(200).constData());
    if (bodyStart.isEmpty())
        QCOMPARE(answer.body, QByteArray());

    m_provider->clearFaults();
    QCOMPARE(fetch(m_network, m_provider->apiUrl(action, movie)).status, 200);
}

QTEST_GUILESS_MAIN(TestDemoProvider)
#include "test_demo_provider.moc"
