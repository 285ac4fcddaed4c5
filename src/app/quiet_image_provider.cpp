#include "app/quiet_image_provider.h"

#include "app/image_loader.h"

#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQuickTextureFactory>

namespace {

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
        QNetworkReply *reply = m_network.get(QNetworkRequest(address));
        connect(reply, &QNetworkReply::finished, this, [this, reply] { read(reply); });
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

    QNetworkAccessManager m_network;
    QSize m_requestedSize;
    QImage m_image;
};

} // namespace

QQuickImageResponse *QuietImageProvider::requestImageResponse(const QString &id,
                                                              const QSize &requestedSize)
{
    return new QuietImageResponse(QUrl(QUrl::fromPercentEncoding(id.toUtf8())), requestedSize);
}
