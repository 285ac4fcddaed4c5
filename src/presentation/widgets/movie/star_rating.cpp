/*
 * Reads a rating text as a number and spreads it over five stars, with StarRating repacking the
 * result for QML.
 */
#include "presentation/widgets/movie/star_rating.h"

#include <algorithm>
#include <cmath>

std::array<double, 5> starFills(const QString &rating)
{
    bool ok = false;
    double value = rating.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        value = 0;
    std::array<double, 5> fills{};
    // "3.5" gives 1, 1, 1, 0.5, 0.
    for (std::size_t star = 0; star < fills.size(); ++star)
        fills[star] = std::clamp(value - static_cast<double>(star), 0.0, 1.0);
    return fills;
}

QVariantList StarRating::fills(const QString &rating) const
{
    QVariantList fills;
    for (const double fill : starFills(rating))
        fills.append(fill);
    return fills;
}
