#include "helpers/banner_pictures.h"

#include "helpers/constants.h"

#include <QRandomGenerator>

namespace {

QUrl pictureAt(size_t index)
{
    const std::string_view address = constants::kBannerPictures[index];
    return QUrl(QString::fromLatin1(address.data(), qsizetype(address.size())));
}

} // namespace

QUrl BannerPictures::randomPicture() const
{
    // QRandomGenerator::global() is created on first use and seeded by the system.
    const auto index =
        QRandomGenerator::global()->bounded(quint32(constants::kBannerPictures.size()));
    return pictureAt(index);
}

bool BannerPictures::isBannerPicture(const QUrl &url)
{
    for (size_t i = 0; i < constants::kBannerPictures.size(); ++i)
        if (pictureAt(i) == url)
            return true;
    return false;
}
