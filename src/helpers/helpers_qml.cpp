/*
 * Forwards QML calls to the free functions of the same names, turning loosely typed arguments into
 * optional texts on the way. The leading "::" is essential: without it each name would find the
 * member itself.
 */
#include "helpers/helpers_qml.h"

#include "helpers/helpers.h"

namespace {

std::optional<QString> optionalText(const QVariant &value)
{
    // QML's undefined arrives as an invalid variant and its null as a null one; both mean
    // "nothing" here.
    if (value.isNull() || !value.isValid())
        return std::nullopt;
    return value.toString();
}

} // namespace

bool HelpersQml::isTv(double windowWidth) const
{
    return ::isTv(windowWidth);
}

QString HelpersQml::expirationDate(const QVariant &expDate) const
{
    return ::expirationDate(optionalText(expDate));
}

QString HelpersQml::dateNowWelcome() const
{
    return ::dateNowWelcome();
}

QString HelpersQml::getTimeFromDate(const QString &dateTime) const
{
    return ::getTimeFromDate(dateTime);
}

bool HelpersQml::checkEpgTimeIsNow(const QString &start, const QString &end) const
{
    return ::checkEpgTimeIsNow(start, end);
}

QString HelpersQml::getDurationMovie(const QVariant &duration) const
{
    return ::getDurationMovie(optionalText(duration));
}
