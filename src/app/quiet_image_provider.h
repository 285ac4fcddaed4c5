#pragma once

#include <QQuickAsyncImageProvider>

// Pictures that may well be missing (the banner's): "image://quiet/<address,
// percent-encoded>" loads an http or https address past the disk cache, and a
// picture that cannot be fetched or read simply shows nothing, without the
// warning an Image writes for a failed load.
class QuietImageProvider : public QQuickAsyncImageProvider
{
public:
    QQuickImageResponse *requestImageResponse(const QString &id,
                                              const QSize &requestedSize) override;
};
