/*
 * Serves a short clip from https servers on the loopback address and checks what a real player
 * fetches, judged by the connections and request lines that reach them. The certificate and the
 * clip are made once with openssl and ffmpeg; each test then supplies an answer function that
 * sends the clip, a redirect, a playlist or nothing. Where plain http is at stake, a bare TCP
 * server is the target and must stay without connections. The servers run in the test's own
 * thread, so they answer only while the test keeps the event loop running.
 */
#include "platform/media_player.h"
#include "support/log_capture.h"
#include "support/player_opening.h"

#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <qcoro/qcorotask.h>

#include <functional>

namespace {

const MediaPlayerOptions kQuiet{.ytdl = false, .audio = false};
const QByteArray kPassword = "s3cret-pass";
// Built at start-up after kPassword, which it reads, so it has to stay below it.
const QByteArray kStreamPath = "/live/demo/" + kPassword + "/101.ts";

// False when the program cannot be started, runs longer than 60 s, crashes or exits with a code
// other than 0.
bool run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// The empty body and the closed connection make the client take a new connection for its next
// request, which read() needs: it handles one request per connection.
QByteArray found(const QByteArray &location)
{
    return "HTTP/1.1 302 Found\r\nLocation: " + location +
           "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
}

QByteArray ok(const QByteArray &body, const QByteArray &type = "video/mp2t")
{
    return "HTTP/1.1 200 OK\r\nContent-Type: " + type +
           "\r\nContent-Length: " + QByteArray::number(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

// An HLS playlist of one segment at that address.
QByteArray playlist(const QByteArray &segment)
{
    // The end mark makes the list complete, so a player need not load it again for more segments;
    // 6.0 s is the length of the clip.
    return ok("#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:6\n#EXTINF:6.0,\n" + segment +
                  "\n#EXT-X-ENDLIST\n",
              "application/vnd.apple.mpegurl");
}

// An https server on 127.0.0.1 that answers each request head as told and
// keeps the request lines that reached it.
class HttpsServer : public QTcpServer
{
public:
    // The response to the n-th request (from 1) for a path; empty: no answer.
    using Answer = std::function<QByteArray(const QByteArray &path, int number)>;

    HttpsServer(const QSslCertificate &certificate, const QSslKey &key, Answer answer)
        : m_certificate(certificate), m_key(key), m_answer(std::move(answer))
    {
        // No port is given, so the system picks a free one. A failure shows only in isListening(),
        // which server() checks.
        listen(QHostAddress::LocalHost);
    }

    [[nodiscard]] QByteArray origin() const
    {
        return "https://127.0.0.1:" + QByteArray::number(serverPort());
    }
    [[nodiscard]] int connections() const { return m_connections; }
    [[nodiscard]] int openConnections() const { return m_open; }
    [[nodiscard]] QList<QByteArray> requestLines() const { return m_requestLines; }

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto *socket = new QSslSocket(this);
        socket->setSocketDescriptor(descriptor);
        socket->setLocalCertificate(m_certificate);
        socket->setPrivateKey(m_key);
        ++m_connections;
        ++m_open;
        // Runs inside a signal of the socket, hence deleteLater(). The unfinished head goes too,
        // or a new socket at the same address in memory could inherit its bytes.
        connect(socket, &QSslSocket::disconnected, this, [this, socket] {
            --m_open;
            m_heads.remove(socket);
            socket->deleteLater();
        });
        connect(socket, &QSslSocket::readyRead, this, [this, socket] { read(socket); });
        socket->startServerEncryption();
    }

private:
    // Collects bytes until the blank line that ends a head, as it may arrive in pieces. Then it
    // asks the answer function once and closes the connection behind the response.
    void read(QSslSocket *socket)
    {
        QByteArray &head = m_heads[socket];
        head += socket->readAll();
        if (!head.contains("\r\n\r\n"))
            return;
        // Copied out before the next line removes the entry that head refers to.
        const QByteArray line = head.left(head.indexOf("\r\n"));
        m_heads.remove(socket);
        disconnect(socket, &QSslSocket::readyRead, this, nullptr);
        m_requestLines.append(line);
        // For "GET /a HTTP/1.1" the path is /a. The number counts all requests to this server,
        // whatever their path, as the line has just been appended.
        const QByteArray response = m_answer(line.split(' ').value(1), m_requestLines.size());
        if (response.isEmpty())
            return;
        socket->write(response);
        // Closes only after the written response has been sent.
        socket->disconnectFromHost();
    }

    QSslCertificate m_certificate;
    QSslKey m_key;
    Answer m_answer;
    QHash<QSslSocket *, QByteArray> m_heads;
    QList<QByteArray> m_requestLines;
    int m_connections = 0;
    int m_open = 0;
};

} // namespace

// The players' https streams: certificates are verified and no redirect leads
// an address carrying the password to plain http; good https streams still play.
class TestStreamProtection : public QObject
{
    Q_OBJECT

private:
    [[nodiscard]] MediaPlayerOptions trusting() const;
    [[nodiscard]] std::unique_ptr<HttpsServer> server(HttpsServer::Answer answer) const;

    QTemporaryDir m_files;
    QSslCertificate m_certificate;
    QSslKey m_key;
    QByteArray m_clip;

private slots:
    void initTestCase();
    void untrustedCertificateFailsBeforeAnyRequest();
    void redirectToPlainHttpFails_data();
    void redirectToPlainHttpFails();
    void trustedStreamPlays_data();
    void trustedStreamPlays();
    void releaseWhileRedirectsAreChecked();
    void playlistSegmentsStayOnHttps_data();
    void playlistSegmentsStayOnHttps();
};

MediaPlayerOptions TestStreamProtection::trusting() const
{
    MediaPlayerOptions options = kQuiet;
    options.caFile = m_files.filePath(QStringLiteral("cert.pem"));
    return options;
}

std::unique_ptr<HttpsServer> TestStreamProtection::server(HttpsServer::Answer answer) const
{
    auto server = std::make_unique<HttpsServer>(m_certificate, m_key, std::move(answer));
    return server->isListening() ? std::move(server) : nullptr;
}

void TestStreamProtection::initTestCase()
{
    QVERIFY(m_files.isValid());
    const QString certificate = m_files.filePath(QStringLiteral("cert.pem"));
    const QString key = m_files.filePath(QStringLiteral("key.pem"));
    const QString clip = m_files.filePath(QStringLiteral("clip.ts"));
    // Its own authority: trusted where a test passes it as the CA file, nowhere else.
    QVERIFY(run(QStringLiteral("openssl"),
                {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                 "-nodes", "-days", "2", "-subj", "/CN=127.0.0.1", "-addext",
                 "subjectAltName=IP:127.0.0.1", "-keyout", key, "-out", certificate}));
    // 6 s at 25 frames a second with a key frame every 25 frames, so there is one for each second
    // of the clip.
    QVERIFY(run(QStringLiteral("ffmpeg"),
                {"-nostdin", "-hide_banner", "-loglevel", "error", "-f", "lavfi", "-i",
                 "testsrc=size=160x120:rate=25", "-t", "6", "-c:v", "libx264", "-preset",
                 "ultrafast", "-g", "25", "-f", "mpegts", clip}));
    m_certificate = QSslCertificate::fromPath(certificate).value(0);
    QFile keyFile(key);
    QVERIFY(keyFile.open(QIODevice::ReadOnly));
    m_key = QSslKey(&keyFile, QSsl::Ec);
    QFile clipFile(clip);
    QVERIFY(clipFile.open(QIODevice::ReadOnly));
    m_clip = clipFile.readAll();
    QVERIFY(!m_certificate.isNull() && !m_key.isNull() && !m_clip.isEmpty());
}

void TestStreamProtection::untrustedCertificateFailsBeforeAnyRequest()
{
    const auto https = server([this](const QByteArray &, int) { return ok(m_clip); });
    QVERIFY(https);
    // The system's authorities: the player's look at the redirects stops at
    // the certificate, and the engine must refuse it too.
    MediaPlayer player(https->origin() + kStreamPath, kQuiet);
    QVERIFY(!QCoro::waitFor(opened(player)));
    QTRY_COMPARE(https->openConnections(), 0);
    // Shows that the player did try; without it an empty list of requests would also pass for a
    // player that never connected.
    QVERIFY(https->connections() > 0);
    QCOMPARE(https->requestLines(), QList<QByteArray>());
    QCoro::waitFor(player.release());
}

void TestStreamProtection::redirectToPlainHttpFails_data()
{
    QTest::addColumn<int>("firstRedirected");
    QTest::newRow("every request") << 1;
    // The first request is the player's own look at the redirects.
    QTest::newRow("only the engine's request") << 2;
}

void TestStreamProtection::redirectToPlainHttpFails()
{
    QFETCH(int, firstRedirected);
    QTcpServer plain;
    QVERIFY(plain.listen(QHostAddress::LocalHost));
    const QByteArray plainAddress =
        "http://127.0.0.1:" + QByteArray::number(plain.serverPort()) + kStreamPath;
    // With firstRedirected 2, request 1 gets the clip and request 2 the redirect. The captured
    // locals are declared before the server and so outlive it.
    const auto https = server([&](const QByteArray &, int number) {
        return number >= firstRedirected ? found(plainAddress) : ok(m_clip);
    });
    QVERIFY(https);
    LogCapture log;
    MediaPlayer player(https->origin() + kStreamPath, trusting());

    QVERIFY(!QCoro::waitFor(opened(player)));
    // Makes sure the redirect was really served: in the second row the engine's request has to
    // have come too.
    QVERIFY(https->requestLines().size() >= firstRedirected);
    // A connection to it, had there been one, waits in its backlog by now.
    QVERIFY(!plain.hasPendingConnections());
    // Looks at the listening socket itself once more, without waiting, as the call above knows
    // only connections Qt has already taken in.
    QVERIFY(!plain.waitForNewConnection(0));
    QVERIFY(!log.anyLineContains(QString::fromUtf8(kPassword)));
    QCoro::waitFor(player.release());
}

void TestStreamProtection::trustedStreamPlays_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::newRow("direct") << kStreamPath;
    QTest::newRow("redirected within https") << QByteArray("/moved" + kStreamPath);
}

void TestStreamProtection::trustedStreamPlays()
{
    QFETCH(QByteArray, path);
    // Declared apart from its assignment because the answer needs the port of the running server.
    // It is read when a request comes, after the assignment.
    std::unique_ptr<HttpsServer> https;
    https = server([&](const QByteArray &requested, int) {
        return requested == kStreamPath ? ok(m_clip) : found(https->origin() + kStreamPath);
    });
    QVERIFY(https);
    MediaPlayer player(https->origin() + path, trusting());

    QVERIFY(QCoro::waitFor(opened(player)));
    player.play();
    QTRY_VERIFY_WITH_TIMEOUT(player.value().position >= std::chrono::seconds(1), 10000);
    // The engine went straight to where the redirects ended.
    QCOMPARE(https->requestLines().constLast(), "GET " + kStreamPath + " HTTP/1.1");
    QCoro::waitFor(player.release());
}

void TestStreamProtection::releaseWhileRedirectsAreChecked()
{
    const auto https = server([](const QByteArray &, int) { return QByteArray(); });
    QVERIFY(https);
    MediaPlayer player(https->origin() + kStreamPath, trusting());
    // A QCoro task starts at once, without being awaited; it is kept so that its result can be
    // read after the release.
    QCoro::Task<bool> opening = opened(player);
    QTRY_COMPARE(https->requestLines().size(), 1);

    QCoro::waitFor(player.release());
    QVERIFY(!QCoro::waitFor(std::move(opening)));
    // The server never closes an unanswered connection, so the count falls to 0 only when the
    // player has dropped its own.
    QTRY_COMPARE(https->openConnections(), 0);
}

void TestStreamProtection::playlistSegmentsStayOnHttps_data()
{
    QTest::addColumn<bool>("plainSegment");
    QTest::newRow("https segment plays") << false;
    QTest::newRow("http segment refused") << true;
}

// An https playlist whose segment is an http address would send the request
// for it in clear.
void TestStreamProtection::playlistSegmentsStayOnHttps()
{
    QFETCH(bool, plainSegment);
    QTcpServer plain;
    QVERIFY(plain.listen(QHostAddress::LocalHost));
    std::unique_ptr<HttpsServer> https;
    https = server([&](const QByteArray &requested, int) {
        if (requested == "/segment.ts")
            return ok(m_clip);
        const QByteArray origin = plainSegment
                                      ? "http://127.0.0.1:" + QByteArray::number(plain.serverPort())
                                      : https->origin();
        return playlist(origin + "/segment.ts");
    });
    QVERIFY(https);
    // The playlist itself comes over https with the test's CA file in both rows; only the address
    // of its segment differs.
    MediaPlayer player(https->origin() + "/live/demo/" + kPassword + "/101.m3u8", trusting());

    QCOMPARE(QCoro::waitFor(opened(player)), !plainSegment);
    // A connection to it, had there been one, waits in its backlog by now.
    QVERIFY(!plain.hasPendingConnections());
    QVERIFY(!plain.waitForNewConnection(0));
    // In the http row the segment must not have been asked for over https either, so the refusal
    // is not a silent change of scheme.
    QCOMPARE(https->requestLines().contains("GET /segment.ts HTTP/1.1"), !plainSegment);
    QCoro::waitFor(player.release());
}

QTEST_GUILESS_MAIN(TestStreamProtection)
#include "test_stream_protection.moc"
