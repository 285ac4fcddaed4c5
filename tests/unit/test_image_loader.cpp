#include "app/quiet_image_provider.h"
#include "helpers/banner_pictures.h"
#include "helpers/constants.h"
#include "presentation/image_loader.h"

#include <QAbstractNetworkCache>
#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSet>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <memory>

namespace {

// Answers every request on 127.0.0.1 with a small cacheable picture body.
class PictureServer : public QTcpServer
{
public:
    // The default body is not a picture that can be decoded. Tests that only compare bytes use it
    // as it is, the one for broken pictures relies on it, and those that need a real picture pass
    // the result of pngOf().
    explicit PictureServer(QByteArray body = QByteArrayLiteral("PNG!")) : m_body(std::move(body))
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    if (!socket->readAll().contains("\r\n\r\n"))
                        return;
                    // Counted before the answer is written, so the number already includes a
                    // request by the time its client sees the reply.
                    ++m_requests;
                    // The max-age lets the disk cache answer a repeated request for an hour
                    // without asking the server again; the tests that expect a single request
                    // depend on it.
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\n"
                                  "Cache-Control: max-age=3600\r\nContent-Length: " +
                                  QByteArray::number(m_body.size()) + "\r\n\r\n" + m_body);
                    // Closes only after the bytes still waiting have been written, so the body is
                    // not cut off.
                    socket->disconnectFromHost();
                });
            }
        });
        // Without a port given, the system picks a free one; url() reads it back from
        // serverPort().
        listen(QHostAddress::LocalHost);
    }

    [[nodiscard]] QUrl url(const QString &path) const
    {
        return QUrl(u"http://127.0.0.1:%1%2"_qs.arg(serverPort()).arg(path));
    }
    [[nodiscard]] int requests() const { return m_requests; }

private:
    QByteArray m_body;
    int m_requests = 0;
};

// Waits up to 5 s for the reply and hands it to the caller, who owns it. A reply that is still
// running after that is returned as it is, so callers check the error or the body.
QNetworkReply *fetch(QNetworkAccessManager &manager, const QUrl &url)
{
    QNetworkReply *reply = manager.get(QNetworkRequest(url));
    QSignalSpy finished(reply, &QNetworkReply::finished);
    // A reply that finished before the spy was attached does not signal again, and waiting for it
    // would use up the whole 5 s.
    if (!reply->isFinished())
        finished.wait(5000);
    return reply;
}

// Encodes a plain picture of the given size in memory. Tests choose different sizes, so the size
// read after decoding shows that this very picture arrived.
QByteArray pngOf(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// Holds every picture request on 127.0.0.1 until it is answered, and keeps
// the paths in the order they came.
class HeldPictureServer : public QTcpServer
{
public:
    HeldPictureServer()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    // A request may come in several pieces, so its head is gathered per socket
                    // until the blank line that ends it.
                    QByteArray &head = m_heads[socket];
                    head += socket->readAll();
                    if (!head.contains("\r\n\r\n"))
                        return;
                    // The path is the second word of the request line: "GET /p3.png HTTP/1.1"
                    // gives "/p3.png".
                    const QString path = QString::fromLatin1(head.split(' ').value(1));
                    head.clear();
                    m_paths << path;
                    // Held by path, so requests waiting at the same time need different paths; a
                    // second one would take the place of the first.
                    m_held.insert(path, socket);
                    // Covers requests that arrive after answerAll() was called, which the provider
                    // sends only once earlier ones have made room.
                    if (m_answerAll)
                        answer(path);
                });
            }
        });
        listen(QHostAddress::LocalHost);
    }

    [[nodiscard]] QString address(int picture) const
    {
        return u"http://127.0.0.1:%1/p%2.png"_qs.arg(serverPort()).arg(picture);
    }
    [[nodiscard]] QStringList paths() const { return m_paths; }

    // The path must be one that is held now: take() gives a null socket for any other, and the
    // next lines use it unchecked.
    void answer(const QString &path)
    {
        QTcpSocket *socket = m_held.take(path);
        const QByteArray body = pngOf(QSize(2, 3));
        // With no-store the disk cache keeps none of these pictures, so each fetch shows up in
        // paths().
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nCache-Control: no-store\r\n"
                      "Content-Length: " +
                      QByteArray::number(body.size()) + "\r\n\r\n" + body);
        socket->disconnectFromHost();
    }
    void answerAll()
    {
        // Set before the loop, so that later arrivals are answered too and not held for good.
        m_answerAll = true;
        // keys() returns a copy of the list, which lets answer() remove entries from m_held during
        // the loop.
        for (const QString &path : m_held.keys())
            answer(path);
    }

private:
    QHash<QTcpSocket *, QByteArray> m_heads;
    QHash<QString, QTcpSocket *> m_held;
    QStringList m_paths;
    bool m_answerAll = false;
};

// What the quiet provider made of an address: the picture's size, or an
// empty size for nothing shown; the error text must stay empty either way.
QSize quietPicture(const QString &address, QString *error, int timeoutMs = 5000)
{
    // A new provider for each call, so nothing held in the provider object carries over from one
    // call to the next. It is declared before the response and therefore outlives it.
    QuietImageProvider provider;
    std::unique_ptr<QQuickImageResponse> response(provider.requestImageResponse(
        QString::fromUtf8(QUrl::toPercentEncoding(address)), QSize()));
    // The spy is attached after the request was made, so this relies on the response finishing
    // later, from the event loop.
    QSignalSpy finished(response.get(), &QQuickImageResponse::finished);
    if (!finished.wait(timeoutMs))
        return QSize(-1, -1);
    *error = response->errorString();
    // The caller owns the factory. A null one means there is nothing to show, which becomes the
    // empty size.
    std::unique_ptr<QQuickTextureFactory> texture(response->textureFactory());
    return texture ? texture->textureSize() : QSize();
}

} // namespace

class TestImageLoader : public QObject
{
    Q_OBJECT

private slots:
    // Sends QStandardPaths to separate test locations, away from the user's own folders.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void webSourceOnlyForHttp();
    void picturesComeFromTheDiskCache();
    void otherSchemesAreRefused();
    void bannerPicksFromTheFixedList();
    void quietPicturesShowNothingWhenMissing();
    void quietPicturesHaveLimits();
    void quietPicturesComeFromTheDiskCache();
    void quietPicturesQueuePerHost();
};

void TestImageLoader::webSourceOnlyForHttp()
{
    ImageLoader loader;
    // Through the quiet provider, which reads its id back as the address.
    QCOMPARE(loader.webSource(u"http://127.0.0.1/a.png"_qs),
             QUrl(u"image://quiet/http%3A%2F%2F127.0.0.1%2Fa.png"_qs));
    // The query is encoded along with the rest, so "?s=1&t=2" becomes "%3Fs%3D1%26t%3D2" and the
    // id stays one piece.
    QCOMPARE(loader.webSource(u"https://example.com/b.jpg?s=1&t=2"_qs),
             QUrl(u"image://quiet/https%3A%2F%2Fexample.com%2Fb.jpg%3Fs%3D1%26t%3D2"_qs));
    for (const QString &address :
         {u""_qs, u"null"_qs, u"file:///etc/passwd"_qs, u"qrc:/Lumaro/assets/images/icon.png"_qs,
          u"ftp://example.com/a"_qs, u"http:///nohost.png"_qs, u"/local/path.png"_qs})
        QVERIFY2(loader.webSource(address).isEmpty(), qPrintable(address));
}

void TestImageLoader::picturesComeFromTheDiskCache()
{
    // Starts from an empty cache: a picture left by an earlier run on the same port would be
    // served from disk, and the server would count no request.
    QDir(ImageNetworkFactory::cacheDirectory()).removeRecursively();
    PictureServer server;
    ImageNetworkFactory factory;
    std::unique_ptr<QNetworkAccessManager> manager(factory.create(nullptr));
    const QUrl poster = server.url(u"/poster.png"_qs);
    std::unique_ptr<QNetworkReply> first(fetch(*manager, poster));
    QCOMPARE(first->error(), QNetworkReply::NoError);
    QCOMPARE(first->readAll(), QByteArray("PNG!"));
    QVERIFY(manager->cache()->metaData(poster).isValid());

    // A second manager (as the engine makes per thread) reads the same cache.
    std::unique_ptr<QNetworkAccessManager> other(factory.create(nullptr));
    std::unique_ptr<QNetworkReply> second(fetch(*other, poster));
    QCOMPARE(second->readAll(), QByteArray("PNG!"));
    // The attribute shows it from the client's side, the request count below from the server's.
    QVERIFY(second->attribute(QNetworkRequest::SourceIsFromCacheAttribute).toBool());
    QCOMPARE(server.requests(), 1);
    // The mask 0x0077 keeps the group and other bits of the permissions, so the cache folder must
    // grant nothing to anyone but its owner.
    QCOMPARE(QFile::permissions(ImageNetworkFactory::cacheDirectory()) & 0x0077,
             QFileDevice::Permissions());
}

void TestImageLoader::otherSchemesAreRefused()
{
    ImageNetworkFactory factory;
    std::unique_ptr<QNetworkAccessManager> manager(factory.create(nullptr));
    // A plain QNetworkAccessManager serves both of these schemes itself, so the errors show that
    // the factory's manager turns them down.
    for (const QString &address :
         {u"file:///etc/hostname"_qs, u"qrc:/Lumaro/assets/images/icon.png"_qs}) {
        std::unique_ptr<QNetworkReply> reply(fetch(*manager, QUrl(address)));
        QVERIFY2(reply->error() != QNetworkReply::NoError, qPrintable(address));
        QVERIFY(reply->readAll().isEmpty());
    }
}

void TestImageLoader::bannerPicksFromTheFixedList()
{
    BannerPictures pictures;
    QSet<QUrl> seen;
    // One given picture is missed by all draws with a chance of 0.95^400, about 1.2e-9, and any of
    // the 20 with about 2.5e-8. A longer list would need more draws.
    for (int i = 0; i < 400; ++i) {
        const QUrl picture = pictures.randomPicture();
        QVERIFY(BannerPictures::isBannerPicture(picture));
        seen.insert(picture);
    }
    // Uniform over 20: 400 draws miss one of them with a chance below 1e-7.
    QCOMPARE(seen.size(), qsizetype(constants::kBannerPictures.size()));
    QVERIFY(!BannerPictures::isBannerPicture(QUrl(u"https://banners.example.net/other.jpg"_qs)));
}

// The banner's pictures: a picture shows; a missing or broken one shows
// nothing and reports no error (an Image would warn of it).
void TestImageLoader::quietPicturesShowNothingWhenMissing()
{
    PictureServer picture(pngOf(QSize(4, 3)));
    PictureServer broken;
    QString error;
    QCOMPARE(quietPicture(picture.url(u"/banner.png"_qs).toString(), &error), QSize(4, 3));
    QCOMPARE(error, QString());
    // Three ways to fail: a good answer whose body is no picture, a port where normally nothing
    // listens, and a scheme that is not for the web.
    for (const QString &address :
         {broken.url(u"/banner.png"_qs).toString(), u"http://127.0.0.1:1/banner.png"_qs,
          u"file:///etc/hostname"_qs}) {
        QCOMPARE(quietPicture(address, &error), QSize());
        QCOMPARE(error, QString());
    }
}

// A picture over 5 MB, or one that does not come within 10 s, shows nothing.
void TestImageLoader::quietPicturesHaveLimits()
{
    // 6 * 1024 * 1024 is 6291456 bytes, above the limit of 5 MB.
    PictureServer huge(QByteArray(6 * 1024 * 1024, 'x'));
    QString error;
    QCOMPARE(quietPicture(huge.url(u"/banner.png"_qs).toString(), &error), QSize());
    QCOMPARE(error, QString());

    // Takes the connection but never reads or answers, so only the provider's own time limit can
    // end the request.
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    QElapsedTimer clock;
    clock.start();
    // The wait of 15 s is longer than the provider's 10 s, which lets the provider end first; the
    // lower bound of 9 s below leaves room for timers that fire early.
    QCOMPARE(
        quietPicture(u"http://127.0.0.1:%1/banner.png"_qs.arg(silent.serverPort()), &error, 15'000),
        QSize());
    QVERIFY2(clock.elapsed() >= 9'000, qPrintable(QString::number(clock.elapsed())));
}

// Logos and posters go through the quiet provider too: a picture fetched
// once is read from the disk cache after.
void TestImageLoader::quietPicturesComeFromTheDiskCache()
{
    PictureServer logo(pngOf(QSize(5, 2)));
    const QString address = logo.url(u"/logo.png"_qs).toString();
    QString error;
    QCOMPARE(quietPicture(address, &error), QSize(5, 2));
    QCOMPARE(quietPicture(address, &error), QSize(5, 2));
    QCOMPARE(error, QString());
    // The second call made a provider of its own and still showed the picture, so a count of one
    // means the bytes came from disk.
    QCOMPARE(logo.requests(), 1);
}

// A grid scrolled past many posters: at most six pictures of one host are
// under way, the newest waiting one goes next, and one given up (its cell
// left the view) is never requested, or is aborted, and still ends.
void TestImageLoader::quietPicturesQueuePerHost()
{
    HeldPictureServer posters;
    HeldPictureServer logos;
    QuietImageProvider provider;
    const auto request = [&](const QString &address) {
        return std::unique_ptr<QQuickImageResponse>(provider.requestImageResponse(
            QString::fromUtf8(QUrl::toPercentEncoding(address)), QSize()));
    };
    std::vector<std::unique_ptr<QQuickImageResponse>> responses;
    std::vector<std::unique_ptr<QSignalSpy>> ended;
    for (int picture = 0; picture < 20; ++picture) {
        responses.push_back(request(posters.address(picture)));
        // Attached before the event loop runs again, so no end is missed. The spies sit behind
        // pointers because a QSignalSpy cannot be copied.
        ended.push_back(
            std::make_unique<QSignalSpy>(responses.back().get(), &QQuickImageResponse::finished));
    }
    // Six of the twenty are under way and fourteen wait. A seventh sent too early would upset the
    // exact count checked after the first answer.
    QTRY_COMPARE(posters.paths().size(), 6);
    // Another host does not wait behind them.
    const std::unique_ptr<QQuickImageResponse> logo = request(logos.address(0));
    QTRY_COMPARE(logos.paths(), QStringList{u"/p0.png"_qs});

    // Gives up 6 to 15, all still waiting; 0 to 5 are under way and 16 to 19 go on waiting.
    for (int picture = 6; picture < 16; ++picture)
        responses[std::size_t(picture)]->cancel();
    for (int picture = 6; picture < 16; ++picture) {
        // A response given up still has to signal its end, and only once.
        QTRY_COMPARE(ended[std::size_t(picture)]->size(), 1);
        QVERIFY(!responses[std::size_t(picture)]->textureFactory());
    }

    // One answer frees one place, and it goes to 19, the newest of those waiting, not to 16, the
    // oldest.
    posters.answer(u"/p0.png"_qs);
    QTRY_COMPARE(posters.paths().size(), 7);
    QCOMPARE(posters.paths().last(), u"/p19.png"_qs);
    QTRY_COMPARE(ended[0]->size(), 1);
    std::unique_ptr<QQuickTextureFactory> shown(responses[0]->textureFactory());
    QVERIFY(shown);
    QCOMPARE(shown->textureSize(), QSize(2, 3));

    // One under way given up frees its place.
    responses[1]->cancel();
    QTRY_COMPARE(ended[1]->size(), 1);
    QTRY_COMPARE(posters.paths().size(), 8);
    QCOMPARE(posters.paths().last(), u"/p18.png"_qs);

    // 16 and 17 have not been sent yet. They follow as places become free and are answered on
    // arrival.
    posters.answerAll();
    // All twenty must have ended exactly once by now, those given up or answered earlier included.
    for (const auto &spy : ended)
        QTRY_COMPARE(spy->size(), 1);
    QStringList requested = posters.paths();
    requested.sort();
    // The order is that of text, so "/p16.png" comes before "/p2.png". The list holds 0 to 5 and
    // 16 to 19; the ten given up while waiting never reached the server.
    QCOMPARE(requested, (QStringList{u"/p0.png"_qs, u"/p1.png"_qs, u"/p16.png"_qs, u"/p17.png"_qs,
                                     u"/p18.png"_qs, u"/p19.png"_qs, u"/p2.png"_qs, u"/p3.png"_qs,
                                     u"/p4.png"_qs, u"/p5.png"_qs}));
}

QTEST_MAIN(TestImageLoader)
#include "test_image_loader.moc"
