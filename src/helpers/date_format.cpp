/*
 * Turns date-time texts into milliseconds since the epoch, and such moments back into English text
 * through ICU. Parsing splits the text with one regular expression, sums the fields so that excess
 * carries upwards, then reads the result as local or UTC time. The returned `utc` flag belongs
 * with the moment: passing it on to the formatter shows the clock time in the zone it was resolved
 * in.
 */
#include "helpers/date_format.h"

#include <QDateTime>
#include <QRegularExpression>

#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <memory>

namespace {

constexpr qint64 msPerDay = 24LL * 60 * 60 * 1000;

QString invalidFormat(const QString &text)
{
    return QStringLiteral("Invalid date format: '%1'").arg(text);
}

// The fraction of a second, in milliseconds, rounded to the nearest one.
qint64 fractionMs(const QString &digits)
{
    if (digits.isEmpty())
        return 0;
    // Four digits are enough to round on: "5" becomes "5000" and gives 500, "1236" gives 124, and
    // "9996" gives 1000, a full second that the caller's sum carries.
    const QString padded = (digits + QStringLiteral("0000")).left(4);
    return (padded.toLongLong() + 5) / 10;
}

} // namespace

std::optional<ParsedDateTime> parseDateTime(const QString &text, QString *error)
{
    // Groups 1 to 7 are year, month, day, hour, minute, second and fraction; 8 is the whole zone,
    // 9 to 11 its sign, hours and minutes. The zone sits inside the optional time group, so a date
    // alone cannot carry one.
    static const QRegularExpression grammar(
        QStringLiteral(R"(^([+-]?\d{4,6})-(\d\d)-(\d\d))"
                       R"((?:[ T](\d\d)(?::?(\d\d)(?::?(\d\d)(?:[.,](\d+))?)?)?)"
                       R"(( ?[zZ]| ?([-+])(\d\d)(?::?(\d\d))?)?)?$)"));
    const QRegularExpressionMatch match = grammar.match(text);
    if (!match.hasMatch()) {
        if (error)
            *error = invalidFormat(text);
        return std::nullopt;
    }

    const qint64 year = match.captured(1).toLongLong();
    const qint64 month = match.captured(2).toLongLong();
    // Months past 12 roll into the following years, as day and time overflow do.
    const qint64 monthIndex = year * 12 + month - 1;
    const QDate firstOfMonth(int(monthIndex / 12), int(monthIndex % 12) + 1, 1);
    const qint64 timeMs = match.captured(4).toLongLong() * 3600000 +
                          match.captured(5).toLongLong() * 60000 +
                          match.captured(6).toLongLong() * 1000 + fractionMs(match.captured(7));
    // Days count from the first of the month, so February 31 in a 28-day year becomes March 3, and
    // whole days in the time are added too.
    const QDate date = firstOfMonth.addDays(match.captured(3).toLongLong() - 1 + timeMs / msPerDay);
    const QTime time = QTime::fromMSecsSinceStartOfDay(int(timeMs % msPerDay));
    if (!date.isValid() || !time.isValid()) {
        if (error)
            *error = invalidFormat(text);
        return std::nullopt;
    }

    if (match.captured(8).isEmpty())
        return ParsedDateTime{QDateTime(date, time).toMSecsSinceEpoch(), false};

    qint64 offsetMs = 0;
    if (!match.captured(9).isEmpty()) {
        // A positive offset is ahead of UTC and must be subtracted: 15:30+02:00 gives -7200000 ms,
        // which is 13:30 UTC. "Z" has no sign group and leaves the offset at zero.
        offsetMs = (match.captured(10).toLongLong() * 60 + match.captured(11).toLongLong()) * 60000;
        if (match.captured(9) == QLatin1String("+"))
            offsetMs = -offsetMs;
    }
    return ParsedDateTime{QDateTime(date, time, Qt::UTC).toMSecsSinceEpoch() + offsetMs, true};
}

QString formatDate(qint64 msSinceEpoch, const char *pattern, bool utc)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat format(icu::UnicodeString(pattern, -1, US_INV), icu::Locale::getUS(),
                                 status);
    // A pattern that ICU refuses gives the empty text, which callers can test for.
    if (U_FAILURE(status))
        return {};
    if (utc)
        format.setTimeZone(*icu::TimeZone::getGMT());
    icu::UnicodeString text;
    format.format(UDate(msSinceEpoch), text);
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}
