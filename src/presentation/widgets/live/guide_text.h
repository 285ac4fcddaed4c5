#pragma once

#include <QString>

#include <optional>
#include <string_view>

// A guide text as the provider sends it: Base64 (RFC 4648, padded) of UTF-8.
// Nothing when either decoding fails.
[[nodiscard]] std::optional<QString> decodeGuideText(std::string_view base64);
