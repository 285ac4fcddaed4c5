/*
 * Announces the action by name, then returns a fixed code and colour.
 */
#include "logic/free/formatting_provider.h"

#include <QColor>

QVariantMap FormattingProvider::formatIcon()
{
    emit actionRan(kFormatIconAction);
    return {{QStringLiteral("code"), 0xF7C0}, {QStringLiteral("color"), QColor(0xF1, 0x38, 0x38)}};
}
