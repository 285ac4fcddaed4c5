#pragma once

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// Chooses the banner's picture: uniformly among the banner addresses,
// from one generator shared by every banner, made on first use and seeded by
// the platform.
class BannerPictures : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE [[nodiscard]] QUrl randomPicture() const;
    [[nodiscard]] static bool isBannerPicture(const QUrl &url);
};
