/*
 * Picks one address at random from the current banner list, and checks membership by comparing
 * parsed URLs.
 */
#include "helpers/banner_pictures.h"

#include "helpers/fixed_addresses.h"

#include <QRandomGenerator>

QUrl BannerPictures::randomPicture() const
{
    const QStringList &pictures = FixedAddresses::current().bannerPictures;
    // QRandomGenerator::global() is created on first use and seeded by the system.
    const auto index = QRandomGenerator::global()->bounded(quint32(pictures.size()));
    // The list has entries: the built-in one does, and a file's empty list is refused.
    return QUrl(pictures.at(index));
}

bool BannerPictures::isBannerPicture(const QUrl &url)
{
    for (const QString &picture : FixedAddresses::current().bannerPictures)
        if (QUrl(picture) == url)
            return true;
    return false;
}
