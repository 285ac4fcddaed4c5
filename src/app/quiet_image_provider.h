#pragma once

#include <QQuickAsyncImageProvider>

// Pictures that may well be missing (the banner's): "image://quiet/<address,
// percent-encoded>" loads an http or https address past the disk cache, and a
// picture that cannot be fetched or read simply shows nothing, without the
// warning an Image writes for a failed load. The posters' provider
// ("image://poster/") goes through the pictures' disk cache instead: a
// catalogue holds many posters that cannot be fetched.
class QuietImageProvider : public QQuickAsyncImageProvider
{
public:
    explicit QuietImageProvider(bool diskCached = false) : m_diskCached(diskCached) {}

    QQuickImageResponse *requestImageResponse(const QString &id,
                                              const QSize &requestedSize) override;

private:
    bool m_diskCached;
};
