#pragma once

#include <QString>

#include <optional>

// A moment read from a provider's date-time text. Texts without a zone are
// local wall-clock times; texts with a zone are kept as UTC.
struct ParsedDateTime
{
    qint64 msSinceEpoch = 0;
    bool utc = false;
};

// Reads "YYYY-MM-DD[( |T)HH[:MM[:SS[.fff]]]][Z|+HH[:MM]]". Field values past
// their range roll over into the next unit ("25:10" is 01:10 of the next day),
// as the providers' guide data sometimes needs. On failure, `error` receives a
// description of the fault.
[[nodiscard]] std::optional<ParsedDateTime> parseDateTime(const QString &text, QString *error);

// Formats a moment with an ICU date pattern ("dd MMM, yyy", "hh:mm aa") in
// English (United States), in the local time zone or in UTC.
[[nodiscard]] QString formatDate(qint64 msSinceEpoch, const char *pattern, bool utc = false);
