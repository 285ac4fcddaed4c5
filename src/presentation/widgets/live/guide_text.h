#pragma once

#include <QString>

#include <cstddef>
#include <optional>
#include <string_view>

// A guide text as the provider sends it: Base64 (RFC 4648, padded) of UTF-8.
// Nothing when either decoding fails. Only the first maxBytes bytes of the
// text are decoded (to whole characters); a text cut so ends with "…".
[[nodiscard]] std::optional<QString> decodeGuideText(std::string_view base64,
                                                     std::size_t maxBytes = std::string_view::npos);
