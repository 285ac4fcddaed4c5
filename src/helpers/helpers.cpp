/*
 * Turns provider values into the short texts and yes-or-no answers that screens show. Texts pass
 * through strict readers first, then through the shared date parser and formatter, and a failure
 * becomes a fixed result instead of an exception. Guide times and movie durations share one
 * parsing path, which logs what it cannot read. The functions that depend on the present moment
 * have a form that takes it as an argument, and the other form passes the system clock to it.
 */
#include "helpers/helpers.h"

#include "helpers/date_format.h"
#include "helpers/log.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QUrl>

namespace {

// The range of moments the application can represent: 10^8 days either side
// of the epoch.
constexpr qint64 kMaxMs = 8'640'000'000'000'000;

// Accepts a whole decimal number that fits 64 bits; the empty text fails, which is how an absent
// expiry date ends as "error date".
std::optional<qint64> readInteger(const QString &text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, 10);
    // toLongLong accepts surrounding blanks; a provider's number has none.
    if (!ok || text.trimmed() != text)
        return std::nullopt;
    return value;
}

std::optional<ParsedDateTime> readOrLog(const QString &text)
{
    QString error;
    std::optional<ParsedDateTime> parsed = parseDateTime(text, &error);
    if (!parsed)
        writeLog(QStringLiteral("Error: ") + error);
    return parsed;
}

// Pads to two digits, so 5 with 'm' gives "05m"; zero gives nothing.
QString durationPart(int value, QChar unit)
{
    if (value == 0)
        return {};
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')) + unit;
}

} // namespace

bool isTv(double windowWidth)
{
    // Strictly wider: a window of exactly 950 is not a TV.
    return windowWidth > kTvMinimumWidth;
}

QString expirationDate(const std::optional<QString> &expDate)
{
    const std::optional<qint64> seconds = readInteger(expDate.value_or(QString()));
    // The limit is tested in seconds, before the multiplication by 1000, so that product cannot
    // overflow.
    if (!seconds || *seconds > kMaxMs / 1000 || *seconds < -kMaxMs / 1000)
        return QStringLiteral("error date");
    const QString text = formatDate(*seconds * 1000, "dd MMM, yyy");
    return text.isEmpty() ? QStringLiteral("error date") : text;
}

QString releaseDate(const std::optional<QString> &value)
{
    const QString text = value.value_or(QString());
    static const QRegularExpression year(QStringLiteral("^[0-9]{4}$"));
    // Must come before the number reading below, which would take "1951" as seconds and show a day
    // in 1970.
    if (year.match(text).hasMatch())
        return text;
    static const QRegularExpression day(QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}$"));
    if (day.match(text).hasMatch()) {
        // The pattern checks only the shape; a day such as 2023-02-30 passes it and is refused
        // here.
        const QDate date = QDate::fromString(text, Qt::ISODate);
        // Noon: no zone's shift moves it to another day.
        return date.isValid()
                   ? formatDate(QDateTime(date, QTime(12, 0)).toMSecsSinceEpoch(), "dd MMM, yyy")
                   : QStringLiteral("error date");
    }
    return expirationDate(value);
}

QString dateNowWelcome(qint64 nowMs)
{
    return formatDate(nowMs, "MMM dd, yyy - hh:mm aa");
}

QString dateNowWelcome()
{
    return dateNowWelcome(QDateTime::currentMSecsSinceEpoch());
}

QString getTimeFromDate(const QString &dateTime)
{
    const std::optional<ParsedDateTime> parsed = readOrLog(dateTime);
    if (!parsed)
        return {};
    // Twelve-hour form: a 24-hour hour beside AM/PM ("15:30 PM") reads wrong.
    return formatDate(parsed->msSinceEpoch, "h:mm aa", parsed->utc);
}

bool checkEpgTimeIsNow(const QString &start, const QString &end, qint64 nowMs)
{
    const std::optional<ParsedDateTime> from = readOrLog(start);
    if (!from)
        return false;
    const std::optional<ParsedDateTime> to = readOrLog(end);
    if (!to)
        return false;
    // Both ends are excluded, so at the exact moment one programme ends and the next starts,
    // neither is current.
    return nowMs > from->msSinceEpoch && nowMs < to->msSinceEpoch;
}

bool checkEpgTimeIsNow(const QString &start, const QString &end)
{
    return checkEpgTimeIsNow(start, end, QDateTime::currentMSecsSinceEpoch());
}

QString getDurationMovie(const std::optional<QString> &duration)
{
    if (!duration)
        return {};
    // The parser needs a date, so a fixed one is put in front and ignored afterwards. Hours roll
    // over at 24: "25:10" gives "01h 10m " with a trailing space.
    const std::optional<ParsedDateTime> parsed =
        readOrLog(QStringLiteral("2022-12-21 ") + *duration);
    if (!parsed)
        return QStringLiteral("error");
    const QTime time =
        QDateTime::fromMSecsSinceEpoch(parsed->msSinceEpoch, parsed->utc ? Qt::UTC : Qt::LocalTime)
            .time();
    // The separating spaces stay when a part is empty: "01:00:05" gives "01h", two spaces, then
    // "05s".
    return durationPart(time.hour(), QLatin1Char('h')) + QLatin1Char(' ') +
           durationPart(time.minute(), QLatin1Char('m')) + QLatin1Char(' ') +
           durationPart(time.second(), QLatin1Char('s'));
}

QString withoutUserInfo(const QString &address)
{
    const QUrl url(address);
    return url.userInfo().isEmpty() ? address : url.adjusted(QUrl::RemoveUserInfo).toString();
}

std::string_view utf8Prefix(std::string_view utf8, std::size_t maxBytes)
{
    // Besides the quick return, this guarantees that the byte at maxBytes exists when the loop
    // below reads it.
    if (utf8.size() <= maxBytes)
        return utf8;
    std::size_t end = maxBytes;
    // Back to the first byte of the character that the cut would split.
    while (end > 0 && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80)
        --end;
    // For "aé" (three bytes) and a limit of 2, the cut falls on the second byte of "é" and moves
    // back to 1, leaving "a". The view shares the caller's storage.
    return utf8.substr(0, end);
}
