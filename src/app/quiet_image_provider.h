#pragma once

#include <QQuickAsyncImageProvider>

// Pictures that may well be missing (logos, posters, the banner's):
// "image://quiet/<address, percent-encoded>" loads an http or https address
// through the picture cache (ImageNetworkFactory), and a picture that cannot
// be fetched or read simply shows nothing (an Image of status Ready and no
// size), without the warning an Image writes for a failed load.
class QuietImageProvider : public QQuickAsyncImageProvider
{
public:
    QQuickImageResponse *requestImageResponse(const QString &id,
                                              const QSize &requestedSize) override;
};
