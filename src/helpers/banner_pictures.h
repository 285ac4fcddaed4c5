#pragma once

#include <QObject>
#include <QUrl>

// Chooses the banner's picture: uniformly among the banner addresses,
// from one generator shared by every banner, made on first use and seeded by
// the platform.
class BannerPictures : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    Q_INVOKABLE [[nodiscard]] QUrl randomPicture() const;
    [[nodiscard]] static bool isBannerPicture(const QUrl &url);
};
