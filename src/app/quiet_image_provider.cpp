#include "app/quiet_image_provider.h"

#include "presentation/image_loader.h"

#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQuickTextureFactory>
#include <QTimer>

#include <memory>

namespace {

// A picture that takes longer, or is larger, is not worth waiting for.
constexpr int kTimeoutMs = 10'000;
constexpr qint64 kLargestPicture = qint64(5) * 1024 * 1024;

// One client for every picture: each is made on the image loading thread,
// and a client serves only the thread it lives on. Made as the engine makes
// its own: with the picture cache, which the banner's pictures bypass.
QNetworkAccessManager &pictureClient()
{
    thread_local const std::unique_ptr<QNetworkAccessManager> client(
        ImageNetworkFactory().create(nullptr));
    return *client;
}

// Made on the image loading thread, whose event loop runs its request.
class QuietImageResponse : public QQuickImageResponse
{
public:
    QuietImageResponse(const QUrl &address, QSize requestedSize) : m_requestedSize(requestedSize)
    {
        if (!ImageLoader::isWebAddress(address)) {
            QMetaObject::invokeMethod(this, &QuietImageResponse::finished, Qt::QueuedConnection);
            return;
        }
        QNetworkRequest request(address);
        request.setTransferTimeout(kTimeoutMs);
        QNetworkReply *reply = pictureClient().get(request);
        reply->setParent(this);
        connect(reply, &QNetworkReply::finished, this, [this, reply] { read(reply); });
        connect(reply, &QNetworkReply::downloadProgress, reply,
                [reply](qint64 received, qint64 total) {
                    if (received > kLargestPicture || total > kLargestPicture)
                        reply->abort();
                });
        QTimer::singleShot(kTimeoutMs, reply, &QNetworkReply::abort);
    }

    QQuickTextureFactory *textureFactory() const override
    {
        return m_image.isNull() ? nullptr : QQuickTextureFactory::textureFactoryForImage(m_image);
    }

private:
    void read(QNetworkReply *reply)
    {
        reply->deleteLater();
        if (reply->error() == QNetworkReply::NoError && m_image.loadFromData(reply->readAll()) &&
            m_requestedSize.isValid() && !m_requestedSize.isEmpty())
            m_image =
                m_image.scaled(m_requestedSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        emit finished();
    }

    QSize m_requestedSize;
    QImage m_image;
};

} // namespace

QQuickImageResponse *QuietImageProvider::requestImageResponse(const QString &id,
                                                              const QSize &requestedSize)
{
    return new QuietImageResponse(QUrl(QUrl::fromPercentEncoding(id.toUtf8())), requestedSize);
}
