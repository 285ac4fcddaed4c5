// Date-time texts from providers: the helpers that the screens call with them
// (expiry date, guide times and the on-air test, movie durations), and the
// reader on its own: a moment read as UTC must print and read back unchanged.
// The input is one text, or for the on-air test two lines.

#include "fuzz_support.h"

#include "helpers/date_format.h"
#include "helpers/helpers.h"

#include <QDateTime>
#include <QString>

#include <cstdlib>
#include <ctime>

namespace {

// A fixed now, so that every run of an input gives the same result.
constexpr qint64 fixedNowMs = 1'735'689'600'000;

void discardMessage(QtMsgType, const QMessageLogContext &, const QString &) {}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Local times in a zone with summer time, as in the tests.
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    qInstallMessageHandler(discardMessage);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    const std::string_view bytes = inputText(data, size);
    const QString text = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    const qsizetype lineBreak = text.indexOf(QLatin1Char('\n'));
    const QString start = text.left(lineBreak);
    const QString end = lineBreak < 0 ? text : text.mid(lineBreak + 1);

    static_cast<void>(expirationDate(text));
    static_cast<void>(getTimeFromDate(text));
    static_cast<void>(getDurationMovie(text));
    static_cast<void>(checkEpgTimeIsNow(start, end, fixedNowMs));

    const std::optional<ParsedDateTime> parsed = parseDateTime(text, nullptr);
    if (!parsed || !parsed->utc)
        return 0;
    // ICU's calendar is Julian before 1583, and four-digit years end at 9999.
    const int year = QDateTime::fromMSecsSinceEpoch(parsed->msSinceEpoch, Qt::UTC).date().year();
    if (year < 1583 || year > 9999)
        return 0;
    const QString printed = formatDate(parsed->msSinceEpoch, "yyyy-MM-dd'T'HH:mm:ss.SSS'Z'", true);
    const std::optional<ParsedDateTime> back = parseDateTime(printed, nullptr);
    if (!back || !back->utc || back->msSinceEpoch != parsed->msSinceEpoch)
        propertyFailed("a UTC moment prints and reads back", printed.toStdString(),
                       text.toStdString());
    return 0;
}
