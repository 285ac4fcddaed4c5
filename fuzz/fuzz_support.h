#pragma once

// What every fuzz target shares: the input as text, and a stop with a report
// when a property of a reader does not hold.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

[[nodiscard]] inline std::string_view inputText(const uint8_t *data, std::size_t size)
{
    return {reinterpret_cast<const char *>(data), size};
}

// Ends the run as a crash, so that libFuzzer keeps the input.
[[noreturn]] inline void propertyFailed(std::string_view property, std::string_view got,
                                        std::string_view expected)
{
    std::fprintf(stderr, "property failed: %.*s\n  got:      %.*s\n  expected: %.*s\n",
                 int(property.size()), property.data(), int(got.size()), got.data(),
                 int(expected.size()), expected.data());
    std::abort();
}

inline void expectEqual(std::string_view property, std::string_view got, std::string_view expected)
{
    if (got != expected)
        propertyFailed(property, got, expected);
}
