#include "logic/blocs/auth/auth_bloc.h"
#include "repository/api/auth.h"
#include "repository/api/http_client.h"
#include "repository/locale/locale.h"
#include "repository/locale/storage.h"
#include "support/data_folder.h"
#include "support/log_capture.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace std::chrono_literals;

namespace {

// A server on 127.0.0.1 that takes connections and then either never answers
// or answers one byte at a time, never finishing the body.
class SlowServer : public QObject
{
    Q_OBJECT

public:
    enum class Manner { Stall, Trickle };

    explicit SlowServer(Manner manner) : m_manner(manner)
    {
        connect(&m_server, &QTcpServer::newConnection, this, &SlowServer::take);
        m_server.listen(QHostAddress::LocalHost);
        m_trickle.setInterval(200);
        connect(&m_trickle, &QTimer::timeout, this, [this] {
            for (QTcpSocket *client : std::as_const(m_clients))
                client->write("x");
        });
    }

    // The sockets go with the server, after the list that tracks them.
    ~SlowServer() override
    {
        for (QTcpSocket *client : std::as_const(m_clients))
            client->disconnect(this);
    }

    [[nodiscard]] QString address() const
    {
        return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
    }

    // Requests whose first line arrived.
    int requests = 0;
    // Connections the client closed.
    int closed = 0;

signals:
    void requestArrived();
    void connectionClosed();

private:
    void take()
    {
        while (QTcpSocket *client = m_server.nextPendingConnection()) {
            m_clients.append(client);
            connect(client, &QTcpSocket::readyRead, this, [this, client] {
                if (!client->canReadLine() || client->property("seen").toBool())
                    return;
                client->setProperty("seen", true);
                ++requests;
                if (m_manner == Manner::Trickle) {
                    client->write("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n");
                    m_trickle.start();
                }
                emit requestArrived();
            });
            connect(client, &QTcpSocket::disconnected, this, [this, client] {
                m_clients.removeOne(client);
                client->deleteLater();
                ++closed;
                emit connectionClosed();
            });
        }
    }

    Manner m_manner;
    QTcpServer m_server;
    QTimer m_trickle;
    QList<QTcpSocket *> m_clients;
};

// Runs the task to its end and gives what it threw, or an empty text.
QCoro::Task<QString> failureOf(QCoro::Task<HttpAnswer> request)
{
    try {
        co_await request;
    } catch (const HttpError &error) {
        co_return QString::fromUtf8(error.what());
    }
    co_return QString();
}

} // namespace

class TestSlowServers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void requestEndsAtItsDeadline_data();
    void requestEndsAtItsDeadline();
    void cancelledRequestEnds();
    void signInEndsWithinItsDeadline_data();
    void signInEndsWithinItsDeadline();
    void cancelledSignInStoresNothing();

private:
    TemporaryDataFolder m_data;
};

void TestSlowServers::initTestCase()
{
    QCoro::waitFor(openStorage());
}

void TestSlowServers::init()
{
    QVERIFY(QCoro::waitFor(LocaleApi().logOut()));
}

void TestSlowServers::requestEndsAtItsDeadline_data()
{
    QTest::addColumn<SlowServer::Manner>("manner");
    QTest::addColumn<QString>("failure");
    QTest::newRow("never answers")
        << SlowServer::Manner::Stall << QStringLiteral("no data received in time");
    QTest::newRow("trickles") << SlowServer::Manner::Trickle
                              << QStringLiteral("no complete answer within 2 s");
}

// The reply that ran out of time posts events to itself after it finished:
// the loop runs on until the server sees the connection go, which a freed
// reply would not live through.
void TestSlowServers::requestEndsAtItsDeadline()
{
    QFETCH(SlowServer::Manner, manner);
    QFETCH(QString, failure);
    SlowServer server(manner);
    QElapsedTimer clock;
    clock.start();
    const QString error = QCoro::waitFor(
        failureOf(httpGet(QUrl(server.address() + QStringLiteral("/a?password=s")), {1s, 2s})));
    QVERIFY2(error.startsWith(failure), qPrintable(error));
    QVERIFY2(!error.contains(QLatin1String("password=s")), qPrintable(error));
    QVERIFY2(clock.elapsed() < 10'000, qPrintable(QString::number(clock.elapsed())));
    QTRY_COMPARE(server.closed, 1);
    QCOMPARE(server.requests, 1);
}

void TestSlowServers::cancelledRequestEnds()
{
    SlowServer server(SlowServer::Manner::Stall);
    const auto cancellation = std::make_shared<RequestCancellation>();
    QSignalSpy arrived(&server, &SlowServer::requestArrived);
    connect(&server, &SlowServer::requestArrived, cancellation.get(), &RequestCancellation::cancel);
    const QString error =
        QCoro::waitFor(failureOf(httpGet(QUrl(server.address()), {30s, 30s}, cancellation)));
    QCOMPARE(error, QStringLiteral("the request was cancelled"));
    QTRY_COMPARE(server.closed, 1);

    // A request handed a cancelled cancellation is never sent.
    const QString never =
        QCoro::waitFor(failureOf(httpGet(QUrl(server.address()), {30s, 30s}, cancellation)));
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
    QTRY_COMPARE_WITH_TIMEOUT(bloc.kind(), QStringLiteral("AuthFailed"), 40'000);
    QVERIFY2(clock.elapsed() < 33'000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(bloc.message(), QStringLiteral("could not login!!"));
    QCOMPARE(states.size(), 2);
    QTRY_COMPARE(server.closed, 1);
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
    QCOMPARE(bloc.kind(), QStringLiteral("AuthLoading"));
    QTRY_COMPARE(bloc.kind(), QStringLiteral("AuthInitial"));
    QTRY_COMPARE(server.closed, 1);
    QVERIFY(!QCoro::waitFor(LocaleApi().getUser()));
    // Nothing of the given-up sign-in comes later.
    QCOMPARE(bloc.kind(), QStringLiteral("AuthInitial"));
    QVERIFY(log.lines().contains(QStringLiteral("Error: the request was cancelled")));
}

QTEST_GUILESS_MAIN(TestSlowServers)
#include "test_slow_servers.moc"
