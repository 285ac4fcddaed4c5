#pragma once

#include <QSizeF>
#include <QString>

#include <cstddef>
#include <optional>
#include <string_view>

// Shared helpers of the screens. None of them throws: every failure gives its
// fixed text ("error date", the empty text, "error") or no.

// Windows wider than this many logical pixels are television-like screens.
inline constexpr double kTvMinimumWidth = 950;

[[nodiscard]] bool isTv(double windowWidth);

// "exp_date" (seconds since 1970 UTC, as text) as "dd MMM, yyy" in local time.
[[nodiscard]] QString expirationDate(const std::optional<QString> &expDate);

// A movie's "releasedate" for its details: whole seconds since the epoch as
// expirationDate shows them, a "YYYY-MM-DD" text with the same pattern, four
// digits as that year ("1951"); anything else "error date".
[[nodiscard]] QString releaseDate(const std::optional<QString> &releaseDate);

// The given (or current) local moment as "MMM dd, yyy - hh:mm aa".
[[nodiscard]] QString dateNowWelcome(qint64 nowMs);
[[nodiscard]] QString dateNowWelcome();

// A guide date-time text as "h:mm aa" ("3:30 PM"), or the empty text.
[[nodiscard]] QString getTimeFromDate(const QString &dateTime);

// True when now lies strictly between the two date-time texts.
[[nodiscard]] bool checkEpgTimeIsNow(const QString &start, const QString &end, qint64 nowMs);
[[nodiscard]] bool checkEpgTimeIsNow(const QString &start, const QString &end);

// "01:35:20" as "01h 35m 20s"; parts of "00" are left empty.
[[nodiscard]] QString getDurationMovie(const std::optional<QString> &duration);

// A server address without a user name and password before its host; an
// address without them stays exactly as typed.
[[nodiscard]] QString withoutUserInfo(const QString &address);

// Texts from a provider are cut before any layout: laying out megabytes of
// text held the window for minutes. A line (a name, a title) never shows more
// than this many bytes of UTF-8, a paragraph (a plot, a description) is read
// by scrolling a few screens at most.
inline constexpr std::size_t kShownLineBytes = 1000;
inline constexpr std::size_t kShownParagraphBytes = 10000;

// The longest start of a UTF-8 text that holds at most maxBytes bytes and
// ends on a whole character.
[[nodiscard]] std::string_view utf8Prefix(std::string_view utf8, std::size_t maxBytes);
