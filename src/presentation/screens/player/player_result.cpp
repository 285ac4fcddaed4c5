/*
 * Turns the player's result into log text; a null variant converts to an empty list, hence
 * "nothing".
 */
#include "presentation/screens/player/player_result.h"

#include <QVariantList>

QString playerResultText(const QVariant &result)
{
    const QVariantList pair = result.toList();
    if (pair.size() != 2)
        return QStringLiteral("nothing");
    return QStringLiteral("position %1 s of %2 s").arg(pair[0].toDouble()).arg(pair[1].toDouble());
}
