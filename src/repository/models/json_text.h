#pragma once

#include "repository/models/json.h"

#include <string>
#include <string_view>

// The text that a missing key or a JSON null reads as.
inline constexpr std::string_view nullText = "null";

// Appends the text form of a JSON value: a string unchanged; an integer as its
// digits; a real in its shortest round-trip form, always with a point
// (7.0 -> "7.0"), plain from 1e-6 up to below 1e21 and otherwise as
// mantissa and exponent ("1.0e+21", "1.5e-7"); true/false; null -> "null";
// an array or object as its compact JSON text.
void appendTextForm(std::string &out, JsonValue &value);
// The same, for a value whose token (value.raw_json_token()) the caller has.
void appendTextForm(std::string &out, JsonValue &value, std::string_view token);

// True when the token is JSON null, blanks after it included.
[[nodiscard]] bool isNullToken(std::string_view token);

// The real-number part of the text form, on its own.
void appendRealText(std::string &out, double value);

[[nodiscard]] std::string textForm(JsonValue &value);

// Appends the value as kept unchanged: 's' and the string, or 'j' and the JSON
// text of any other kind.
void appendRawValue(std::string &out, JsonValue &value);
