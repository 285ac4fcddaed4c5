/*
 * Sends real HTTP requests, sign-ins and category loads to a loopback server that misbehaves on
 * purpose, and checks that they end at a limit, a deadline or a cancellation. The server and the
 * code under test share one thread, so the server only takes connections and answers while a test
 * waits in QCoro::waitFor or a QTRY macro. Its counters and signals then show whether the client
 * hung up, how often it asked and how much was sent. The account store is shared by the tests, so
 * init() signs out before each of them.
 */
#include "logic/blocs/auth/auth_bloc.h"
#include "logic/blocs/categories/channels/channels_bloc.h"
#include "repository/api/auth.h"
#include "repository/api/http_client.h"
#include "repository/api/iptv.h"
#include "repository/api/provider_request.h"
#include "repository/locale/locale.h"
#include "repository/locale/storage.h"
#include "support/data_folder.h"
#include "support/log_capture.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace std::chrono_literals;

namespace {

// A server on 127.0.0.1 that takes connections and then answers badly:
// never, one byte at a time, without end, or announcing more than it may.
class SlowServer : public QObject
{
    Q_OBJECT

public:
    // Stall leaves the request unanswered. Trickle promises 100000 bytes at five a second, over
    // five hours' worth. Endless sends chunks with no closing one. Announce states a length chosen
    // by the test.
    enum class Manner { Stall, Trickle, Endless, Announce };

    // Only Announce uses the announced length; the other manners ignore it.
    explicit SlowServer(Manner manner, qint64 announced = 0)
        : m_manner(manner), m_announced(announced)
    {
        connect(&m_server, &QTcpServer::newConnection, this, &SlowServer::take);
        // No port is given, so the system picks a free one and address() asks the server for it.
        m_server.listen(QHostAddress::LocalHost);
        m_trickle.setInterval(200);
        // One timer serves all clients. A byte every 200 ms keeps a limit of 1 s on silence from
        // firing, so only a total time or a minimum rate can end such an answer.
        connect(&m_trickle, &QTimer::timeout, this, [this] {
            for (QTcpSocket *client : std::as_const(m_clients))
                client->write("x");
        });
    }

    // The sockets go with the server, after the list that tracks them.
    ~SlowServer() override
    {
        // The lambdas connected in take() stay connected while the members are destroyed, and
        // m_clients goes before m_server. Without this, a socket closing in the server's
        // destructor would call a lambda that changes a list already gone.
        for (QTcpSocket *client : std::as_const(m_clients))
            client->disconnect(this);
    }

    [[nodiscard]] QString address() const
    {
        return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
    }

    // The request targets of the connections still open.
    [[nodiscard]] QStringList openRequests() const
    {
        QStringList targets;
        // A connection that has not yet sent its first line has no target and is left out. The
        // others come in the order they connected.
        for (const QTcpSocket *client : m_clients)
            if (client->property("seen").toBool())
                targets << client->property("target").toString();
        return targets;
    }

    // Requests whose first line arrived.
    int requests = 0;
    // Connections the client closed.
    int closed = 0;
    // Body bytes handed to the sockets.
    qint64 written = 0;

signals:
    void requestArrived(const QString &target);
    void connectionClosed();

private:
    // An endless body as fast as the client takes it, up to a guard that
    // keeps a client reading without limit from filling the machine.
    void pump(QTcpSocket *client)
    {
        // The queue is refilled up to 4 * 64 KiB = 256 KiB, so an empty one takes four blocks, and
        // the next come when bytesWritten calls again. A client that stops reading therefore stops
        // the pump as well.
        static const QByteArray block(64 * 1024, 'x');
        constexpr qint64 guard = qint64(256) * 1024 * 1024;
        while (client->bytesToWrite() < 4 * block.size() && written < guard) {
            // Each block is a chunk of its own: the size in hexadecimal, 65536 as 10000, then the
            // data, each closed by a line end. The chunk of size 0 that would end the body is
            // never sent.
            if (m_manner == Manner::Endless)
                client->write(QByteArray::number(block.size(), 16) + "\r\n" + block + "\r\n");
            else
                client->write(block);
            // Chunk sizes and line ends are not counted, and the sum runs over all clients of this
            // server.
            written += block.size();
        }
    }

    void answer(QTcpSocket *client)
    {
        switch (m_manner) {
        case Manner::Stall:
            break;
        case Manner::Trickle:
            client->write("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n");
            m_trickle.start();
            break;
        case Manner::Endless:
            client->write("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n");
            // Connected before the first pump, whose writes only fill the queue. From then on each
            // bytesWritten tops it up, until the guard is reached or the client goes.
            connect(client, &QTcpSocket::bytesWritten, this, [this, client] { pump(client); });
            pump(client);
            break;
        case Manner::Announce:
            client->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(m_announced) +
                          "\r\n\r\n");
            connect(client, &QTcpSocket::bytesWritten, this, [this, client] { pump(client); });
            pump(client);
            break;
        }
    }

    void take()
    {
        // One newConnection signal can stand for several waiting connections, so the queue is
        // emptied each time.
        while (QTcpSocket *client = m_server.nextPendingConnection()) {
            m_clients.append(client);
            connect(client, &QTcpSocket::readyRead, this, [this, client] {
                // The first line may arrive in pieces, so nothing happens until it is whole. The
                // "seen" mark then keeps the header lines that follow from being taken for further
                // requests.
                if (!client->canReadLine() || client->property("seen").toBool())
                    return;
                client->setProperty("seen", true);
                // The middle word of the request line: "GET /a?password=s HTTP/1.1" gives
                // "/a?password=s". A line with no second word gives an empty target.
                const QString target = QString::fromLatin1(client->readLine().split(' ').value(1));
                client->setProperty("target", target);
                ++requests;
                answer(client);
                // Comes last because a connected slot, such as a cancellation, runs inside this
                // call and should find the count and the target already set.
                emit requestArrived(target);
            });
            connect(client, &QTcpSocket::disconnected, this, [this, client] {
                // Taken off the list before it is deleted, so the trickle timer never writes to a
                // dying socket. The deletion is put off because the socket is still emitting this
                // signal.
                m_clients.removeOne(client);
                client->deleteLater();
                ++closed;
                emit connectionClosed();
            });
        }
    }

    Manner m_manner;
    qint64 m_announced;
    QTcpServer m_server;
    QTimer m_trickle;
    QList<QTcpSocket *> m_clients;
};

// The process's peak resident memory so far, in bytes.
qint64 peakResidentBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    // Without this file both readings of a test are -1 and their difference is 0, so the growth
    // check passes there.
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // The line holds a label, a number and a unit in kB: with 2048 as its number, the result is
    // 2048 * 1024 = 2097152 bytes.
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}

// Stores an account whose provider is the given server.
void storeAccountOn(const QString &server)
{
    const UserModel user = UserModel::fromJsonText(
        R"({"user_info": {"username": "anna", "password": "secret 1"}, "server_info": {}})",
        server.toStdString());
    QVERIFY(QCoro::waitFor(LocaleApi().saveUser(user)));
}

// Runs the task to its end and gives what it threw, or an empty text.
QCoro::Task<QString> failureOf(QCoro::Task<HttpAnswer> request)
{
    // Only an HttpError becomes text; another exception goes on to the caller. An empty text means
    // the request succeeded, which the tests here count as a failure.
    try {
        co_await request;
    } catch (const HttpError &error) {
        co_return QString::fromUtf8(error.what());
    }
    co_return QString();
}

} // namespace

// init() runs before every data row as well as every plain test. Each test builds its own
// SlowServer, so counters start at zero and the port belongs to that test alone.
class TestSlowServers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void requestEndsAtItsLimit_data();
    void requestEndsAtItsLimit();
    void everyKindOfAnswerHasItsCap_data();
    void everyKindOfAnswerHasItsCap();
    void cancelledRequestEnds();
    void quickCategoryChangesLeaveOneRequest();
    void signInEndsWithinItsDeadline_data();
    void signInEndsWithinItsDeadline();
    void cancelledSignInStoresNothing();

private:
    // Built with the test object, hence before initTestCase() opens the storage.
    TemporaryDataFolder m_data;
};

void TestSlowServers::initTestCase()
{
    QCoro::waitFor(openStorage());
}

void TestSlowServers::init()
{
    // Keeps an account stored by one row from reaching the sign-in tests, which check that none is
    // there at the end.
    QVERIFY(QCoro::waitFor(LocaleApi().logOut()));
}

void TestSlowServers::requestEndsAtItsLimit_data()
{
    QTest::addColumn<SlowServer::Manner>("manner");
    QTest::addColumn<int>("totalSeconds");
    QTest::addColumn<int>("minimumBytesPerSecond"); // 0: none
    QTest::addColumn<QString>("failure");

    // The 1 s limit on silence is the same for each row and fires here before the total of 2 s.
    QTest::newRow("never answers")
        << SlowServer::Manner::Stall << 2 << 0 << QStringLiteral("no data received in time");
    // Bytes keep coming, so silence never lasts 1 s and the total of 2 s has to end it.
    QTest::newRow("trickles") << SlowServer::Manner::Trickle << 2 << 0
                              << QStringLiteral("no complete answer within 2 s");
    // About five bytes arrive in a second where 1000 are asked for. The total of 30 s is set far
    // off so that the rate is what ends the request.
    QTest::newRow("trickles below the minimum rate")
        << SlowServer::Manner::Trickle << 30 << 1000
        << QStringLiteral("the answer came too slowly: less than 1000 bytes within 1 s");
    QTest::newRow("endless chunked answer")
        << SlowServer::Manner::Endless << 10 << 0
        << QStringLiteral("the answer is larger than 1 MiB, the most this request reads");
    QTest::newRow("announces more than it may")
        << SlowServer::Manner::Announce << 10 << 0
        << QStringLiteral("the answer is larger than 1 MiB, the most this request reads");
}

// The reply that was stopped posts events to itself after it finished: the
// loop runs on until the server sees the connection go, which a freed reply
// would not live through.
void TestSlowServers::requestEndsAtItsLimit()
{
    QFETCH(SlowServer::Manner, manner);
    QFETCH(int, totalSeconds);
    QFETCH(int, minimumBytesPerSecond);
    QFETCH(QString, failure);
    // 10 GiB, far over the 1 MiB allowed and too large for 32 bits. Only the Announce row sends
    // this number.
    SlowServer server(manner, qint64(10) * 1024 * 1024 * 1024);
    const AnswerLimits limits{{1s, std::chrono::seconds(totalSeconds), {minimumBytesPerSecond, 1s}},
                              mebibyte};
    // A peak does not fall again, so earlier tests may have raised it. Only the growth from here
    // on is judged.
    const qint64 peakBefore = peakResidentBytes();
    QElapsedTimer clock;
    clock.start();
    const QString error = QCoro::waitFor(
        failureOf(httpGet(QUrl(server.address() + QStringLiteral("/a?password=s")), limits)));
    QVERIFY2(error.startsWith(failure), qPrintable(error));
    // Well under the 30 s total of the minimum-rate row, so that row cannot pass by running into
    // its total time instead.
    QVERIFY2(clock.elapsed() < 10'000, qPrintable(QString::number(clock.elapsed())));
    // The server hears of the hang-up through the event loop, some time after the task has ended.
    QTRY_COMPARE(server.closed, 1);
    QCOMPARE(server.requests, 1);
    // Reading stopped at the limit: what was sent and what the process holds
    // stay near it.
    QVERIFY2(server.written < 64 * mebibyte, qPrintable(QString::number(server.written)));
    // Server and client live in this one process, so the figure also includes the server's own
    // queue of about 256 KiB.
    QVERIFY2(peakResidentBytes() - peakBefore < 32 * mebibyte,
             qPrintable(QString::number(peakResidentBytes() - peakBefore)));
}

void TestSlowServers::everyKindOfAnswerHasItsCap_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<qint64>("cap");
    QTest::addColumn<QString>("failurePrefix");

    // The caps come from the constants of the requests themselves, so a changed cap needs no
    // change here. The numbers in the prefixes are the ids the test passes below.
    QTest::newRow("sign-in") << "sign-in" << signInAnswer.largestBody << "Error: ";
    QTest::newRow("categories") << "categories" << categoriesAnswer.largestBody
                                << "Error get_live_categories: ";
    QTest::newRow("stream list") << "stream list" << streamListAnswer.largestBody
                                 << "Error Channel 5: ";
    QTest::newRow("movie details")
        << "movie details" << detailsAnswer.largestBody << "Error Movie 7: ";
    QTest::newRow("series details")
        << "series details" << detailsAnswer.largestBody << "Error MovSerie 8: ";
    QTest::newRow("guide") << "guide" << guideAnswer.largestBody << "Error EPG Series 9: ";
}

// A server announcing one byte more than a kind of answer may hold is
// refused before anything of it is read.
void TestSlowServers::everyKindOfAnswerHasItsCap()
{
    QFETCH(QString, kind);
    QFETCH(qint64, cap);
    QFETCH(QString, failurePrefix);
    // One byte over is the smallest length that must be refused, so a cap applied even slightly
    // too high shows up.
    SlowServer server(SlowServer::Manner::Announce, cap + 1);
    // The sign-in is handed the address directly; the other calls take none and find the server
    // through this account.
    storeAccountOn(server.address());
    LogCapture log;
    const IpTvApi api;
    // These calls do not throw: they give an empty result and log the reason, so the test checks
    // both. The guide's empty result is an empty list.
    if (kind == u"sign-in")
        QVERIFY(!QCoro::waitFor(AuthApi().registerUser(
            QStringLiteral("anna"), QStringLiteral("secret 1"), server.address())));
    else if (kind == u"categories")
        QVERIFY(!QCoro::waitFor(api.getCategories(QStringLiteral("get_live_categories"))));
    else if (kind == u"stream list")
        QVERIFY(!QCoro::waitFor(api.getLiveChannels(QStringLiteral("5"))));
    else if (kind == u"movie details")
        QVERIFY(!QCoro::waitFor(IpTvApi::getMovieDetails(QStringLiteral("7"))));
    else if (kind == u"series details")
        QVERIFY(!QCoro::waitFor(IpTvApi::getSerieDetails(QStringLiteral("8"))));
    else
        QVERIFY(QCoro::waitFor(IpTvApi::getEPGbyStreamId(QStringLiteral("9"))).empty());
    // The message counts in whole MiB: a cap of 1048576 bytes reads as 1.
    const QString expected =
        failurePrefix + QStringLiteral("the answer is larger than %1 MiB, the most this "
                                       "request reads")
                            .arg(cap / mebibyte);
    QVERIFY2(log.lines().contains(expected), qPrintable(log.lines().join(u'\n')));
    QVERIFY(server.written < 64 * mebibyte);
}

void TestSlowServers::cancelledRequestEnds()
{
    SlowServer server(SlowServer::Manner::Stall);
    const auto cancellation = std::make_shared<RequestCancellation>();
    QSignalSpy arrived(&server, &SlowServer::requestArrived);
    // Cancelling on arrival makes sure the request is already under way. The limits of 30 s are
    // too far off to be what ends it.
    connect(&server, &SlowServer::requestArrived, cancellation.get(), &RequestCancellation::cancel);
    const QString error = QCoro::waitFor(
        failureOf(httpGet(QUrl(server.address()), {{30s, 30s}, mebibyte}, cancellation)));
    QCOMPARE(error, QStringLiteral("the request was cancelled"));
    QTRY_COMPARE(server.closed, 1);

    // A request handed a cancelled cancellation is never sent.
    const QString never = QCoro::waitFor(
        failureOf(httpGet(QUrl(server.address()), {{30s, 30s}, mebibyte}, cancellation)));
    QCOMPARE(never, QStringLiteral("the request was cancelled"));
    QCOMPARE(arrived.size(), 1);
}

void TestSlowServers::signInEndsWithinItsDeadline_data()
{
    QTest::addColumn<SlowServer::Manner>("manner");
    QTest::newRow("never answers") << SlowServer::Manner::Stall;
    QTest::newRow("trickles") << SlowServer::Manner::Trickle;
}

// With the sign-in's own deadline of 30 s.
void TestSlowServers::signInEndsWithinItsDeadline()
{
    QFETCH(SlowServer::Manner, manner);
    SlowServer server(manner);
    LogCapture log;
    AuthApi api;
    AuthBloc bloc(api);
    QSignalSpy states(&bloc, &AuthBloc::stateChanged);
    QElapsedTimer clock;
    clock.start();
    bloc.registerUser(QStringLiteral("anna"), QStringLiteral("secret 1"), server.address());
    // Waits longer than the 33 s allowed below, so a sign-in that ends a little late is reported
    // with its time and not just as a missing state.
    QTRY_COMPARE_WITH_TIMEOUT(bloc.kind(), AuthBloc::Failed, 40'000);
    QVERIFY2(clock.elapsed() < 33'000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(bloc.message(), QStringLiteral("could not login!!"));
    // Loading and Failed, with nothing in between or after.
    QCOMPARE(states.size(), 2);
    QTRY_COMPARE(server.closed, 1);
    // Looking for the first word alone also finds the password when its space is written in
    // encoded form.
    QVERIFY(!log.anyLineContains(QStringLiteral("secret")));
    QVERIFY(!QCoro::waitFor(LocaleApi().getUser()));
}

void TestSlowServers::cancelledSignInStoresNothing()
{
    SlowServer server(SlowServer::Manner::Stall);
    LogCapture log;
    AuthApi api;
    AuthBloc bloc(api);
    connect(&server, &SlowServer::requestArrived, &bloc, &AuthBloc::cancelSignIn);
    bloc.registerUser(QStringLiteral("anna"), QStringLiteral("secret 1"), server.address());
    // The event loop has not run since the call, so the server cannot have seen the request yet.
    QCOMPARE(bloc.kind(), AuthBloc::Loading);
    // Giving up leads back to Initial and not to Failed, which would show an error for something
    // the user chose.
    QTRY_COMPARE(bloc.kind(), AuthBloc::Initial);
    QTRY_COMPARE(server.closed, 1);
    // Waiting here also runs the event loop, which gives a late result the chance to show before
    // the state is checked again.
    QVERIFY(!QCoro::waitFor(LocaleApi().getUser()));
    // Nothing of the given-up sign-in comes later.
    QCOMPARE(bloc.kind(), AuthBloc::Initial);
    QVERIFY(log.lines().contains(QStringLiteral("Error: the request was cancelled")));
}

// Each category opened before the one before it has its list: the earlier
// requests are cancelled, not read to their end and thrown away.
void TestSlowServers::quickCategoryChangesLeaveOneRequest()
{
    SlowServer server(SlowServer::Manner::Stall);
    storeAccountOn(server.address());
    const IpTvApi api;
    ChannelsBloc bloc(api);
    QSignalSpy arrived(&server, &SlowServer::requestArrived);
    for (const QString &category :
         {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}) {
        bloc.getChannels(category, ChannelsBloc::Live);
        // The next category is opened only once this request has reached the server. Otherwise it
        // could be cancelled before being sent, and the count of two closed connections below
        // would not be met. The check for an empty spy guards last().
        QTRY_VERIFY(!arrived.isEmpty() && arrived.last().first().toString().endsWith(
                                              QStringLiteral("category_id=") + category));
    }
    // Three requests arrived: those for 1 and 2 are closed, and the one for 3 stays open and
    // unanswered, so the holder is still loading.
    QTRY_COMPARE(server.closed, 2);
    QCOMPARE(server.openRequests().size(), 1);
    QVERIFY(server.openRequests().first().endsWith(QStringLiteral("category_id=3")));
    QCOMPARE(bloc.kind(), ChannelsBloc::Loading);
}

// The .moc include has to follow because the Q_OBJECT classes are defined in this source file and
// not in a header.
QTEST_GUILESS_MAIN(TestSlowServers)
#include "test_slow_servers.moc"
