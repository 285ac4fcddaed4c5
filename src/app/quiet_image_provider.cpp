#include "app/quiet_image_provider.h"

#include "presentation/image_loader.h"

#include <QHash>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQuickTextureFactory>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// A picture that takes longer, or is larger, is not worth waiting for.
constexpr int kTimeoutMs = 10'000;
constexpr qint64 kLargestPicture = qint64(5) * 1024 * 1024;
// Pictures under way to one host at a time: as many as the client opens
// connections to it, so that none waits inside the client, where it could
// no longer be overtaken by one the user scrolled to later.
constexpr int kPerHost = 6;

// One client for every picture: each is made on the image loading thread,
// and a client serves only the thread it lives on. Made as the engine makes
// its own: with the picture cache, which the banner's pictures bypass.
QNetworkAccessManager &pictureClient()
{
    thread_local const std::unique_ptr<QNetworkAccessManager> client(
        ImageNetworkFactory().create(nullptr));
    return *client;
}

class QuietImageResponse;

// The pictures of the image loading thread, at most kPerHost under way to
// one host. Waiting ones start newest first: in a grid scrolled past hundreds
// of posters, the last asked for are the ones in sight, and the engine
// withdraws those of cells that left the view.
class PictureQueue
{
public:
    void add(QuietImageResponse *response);
    // A waiting response leaves the queue; false where it was not waiting.
    bool withdraw(QuietImageResponse *response);
    // A response under way ended: the newest waiting for its host starts.
    void ended(const QString &host);

private:
    struct Host
    {
        int underWay = 0;
        std::vector<QuietImageResponse *> waiting;
    };

    QHash<QString, Host> m_hosts;
};

PictureQueue &pictureQueue()
{
    thread_local PictureQueue queue;
    return queue;
}

QString hostOf(const QUrl &address)
{
    return address.scheme() + u"://"_qs + address.host() + u':' +
           QString::number(address.port(address.scheme() == u"https"_qs ? 443 : 80));
}

// Made on the image loading thread, whose event loop runs its request.
// finished() is always sent from the event loop: the engine withdraws a
// response while it holds its own lock, which finished() takes.
class QuietImageResponse : public QQuickImageResponse
{
public:
    QuietImageResponse(const QUrl &address, QSize requestedSize)
        : m_address(address), m_requestedSize(requestedSize)
    {
        if (!ImageLoader::isWebAddress(address)) {
            finishLater();
            return;
        }
        m_state = State::Waiting;
        pictureQueue().add(this);
    }

    // Deleted before its end (its reply with it): its place is given on.
    ~QuietImageResponse() override
    {
        if (m_state == State::Waiting)
            pictureQueue().withdraw(this);
        else if (m_state == State::UnderWay)
            pictureQueue().ended(host());
    }

    [[nodiscard]] QString host() const { return hostOf(m_address); }

    void start()
    {
        m_state = State::UnderWay;
        QNetworkRequest request(m_address);
        request.setTransferTimeout(kTimeoutMs);
        QNetworkReply *reply = pictureClient().get(request);
        m_reply = reply;
        reply->setParent(this);
        connect(reply, &QNetworkReply::finished, this, [this, reply] { read(reply); });
        connect(reply, &QNetworkReply::downloadProgress, reply,
                [reply](qint64 received, qint64 total) {
                    if (received > kLargestPicture || total > kLargestPicture)
                        reply->abort();
                });
        QTimer::singleShot(kTimeoutMs, reply, &QNetworkReply::abort);
    }

    // The cell that asked for it is gone: a waiting picture is never
    // requested, one under way is aborted.
    void cancel() override
    {
        if (m_state == State::Waiting && pictureQueue().withdraw(this))
            finishLater();
        else if (m_state == State::UnderWay && m_reply)
            m_reply->abort();
    }

    QQuickTextureFactory *textureFactory() const override
    {
        return m_image.isNull() ? nullptr : QQuickTextureFactory::textureFactoryForImage(m_image);
    }

private:
    enum class State { Waiting, UnderWay, Done };

    void read(QNetworkReply *reply)
    {
        reply->deleteLater();
        if (reply->error() == QNetworkReply::NoError && m_image.loadFromData(reply->readAll()) &&
            m_requestedSize.isValid() && !m_requestedSize.isEmpty())
            m_image =
                m_image.scaled(m_requestedSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        finishLater();
        pictureQueue().ended(host());
    }

    void finishLater()
    {
        m_state = State::Done;
        QMetaObject::invokeMethod(this, &QuietImageResponse::finished, Qt::QueuedConnection);
    }

    QUrl m_address;
    QSize m_requestedSize;
    State m_state = State::Done;
    QNetworkReply *m_reply = nullptr;
    QImage m_image;
};

void PictureQueue::add(QuietImageResponse *response)
{
    Host &host = m_hosts[response->host()];
    if (host.underWay < kPerHost) {
        ++host.underWay;
        response->start();
    } else {
        host.waiting.push_back(response);
    }
}

bool PictureQueue::withdraw(QuietImageResponse *response)
{
    const auto host = m_hosts.find(response->host());
    if (host == m_hosts.end())
        return false;
    std::vector<QuietImageResponse *> &waiting = host->waiting;
    const auto found = std::find(waiting.begin(), waiting.end(), response);
    if (found == waiting.end())
        return false;
    waiting.erase(found);
    return true;
}

void PictureQueue::ended(const QString &name)
{
    const auto host = m_hosts.find(name);
    if (host == m_hosts.end())
        return;
    if (host->waiting.empty()) {
        if (--host->underWay == 0)
            m_hosts.erase(host);
        return;
    }
    QuietImageResponse *next = host->waiting.back();
    host->waiting.pop_back();
    next->start();
}

} // namespace

QQuickImageResponse *QuietImageProvider::requestImageResponse(const QString &id,
                                                              const QSize &requestedSize)
{
    return new QuietImageResponse(QUrl(QUrl::fromPercentEncoding(id.toUtf8())), requestedSize);
}
