#pragma once

#include <QObject>
#include <QQmlNetworkAccessManagerFactory>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// Network pictures of every screen (posters, logos, covers) go through the
// engine's network access, which this factory gives a disk cache in the
// user's cache folder. Only http and https are requested; the banner's
// pictures bypass the cache.
class ImageNetworkFactory : public QQmlNetworkAccessManagerFactory
{
public:
    QNetworkAccessManager *create(QObject *parent) override;

    // Folder of the picture cache.
    [[nodiscard]] static QString cacheDirectory();
};

// The source a screen gives an Image for a provider's picture address: the
// address through the quiet image provider when it is an http or https
// address, else no source.
class ImageLoader : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE [[nodiscard]] QUrl webSource(const QString &address) const;
    [[nodiscard]] static bool isWebAddress(const QUrl &url);
};
