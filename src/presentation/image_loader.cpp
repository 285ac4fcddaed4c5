/*
 * Gives QML engines a network manager with a disk cache and builds the sources that screens put in
 * their images. isWebAddress() is the shared test: webSource() applies it when a source is made,
 * and createRequest() applies it again to each request of the manager. The cache is set up once
 * per manager, the exceptions from it per request.
 */
#include "presentation/image_loader.h"

#include "helpers/banner_pictures.h"

#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkRequest>
#include <QStandardPaths>

namespace {

constexpr qint64 kCacheBytes = 200LL * 1024 * 1024;

class WebOnlyNetworkAccessManager : public QNetworkAccessManager
{
public:
    using QNetworkAccessManager::QNetworkAccessManager;

protected:
    QNetworkReply *createRequest(Operation operation, const QNetworkRequest &request,
                                 QIODevice *data) override
    {
        QNetworkRequest checked(request);
        if (!ImageLoader::isWebAddress(request.url())) {
            // An address without a scheme makes the reply fail at once.
            checked.setUrl(QUrl());
        } else if (BannerPictures::isBannerPicture(request.url())) {
            // Neither read from the cache nor written to it, so each load fetches the picture
            // anew.
            checked.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                                 QNetworkRequest::AlwaysNetwork);
            checked.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
        }
        return QNetworkAccessManager::createRequest(operation, checked, data);
    }
};

} // namespace

QNetworkAccessManager *ImageNetworkFactory::create(QObject *parent)
{
    auto *manager = new WebOnlyNetworkAccessManager(parent);
    const QString folder = cacheDirectory();
    QDir().mkpath(folder);
    // The folder must exist by now, as permissions can't be set on a missing one.
    QFile::setPermissions(folder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    auto *cache = new QNetworkDiskCache(manager);
    cache->setCacheDirectory(folder);
    cache->setMaximumCacheSize(kCacheBytes);
    manager->setCache(cache);
    return manager;
}

QString ImageNetworkFactory::cacheDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
           QStringLiteral("/images");
}

QUrl ImageLoader::webSource(const QString &address) const
{
    if (!isWebAddress(QUrl(address)))
        return {};
    // Encoded whole, '/' as %2F and '?' as %3F, so the address stays one path segment of the image
    // URL.
    return QUrl(QStringLiteral("image://quiet/") +
                QString::fromUtf8(QUrl::toPercentEncoding(address)));
}

bool ImageLoader::isWebAddress(const QUrl &url)
{
    // QUrl lowercases the scheme, so HTTP passes too.
    const QString scheme = url.scheme();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}
