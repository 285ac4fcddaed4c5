#pragma once

// Shared reading and writing of keyed text fields, for the records' .cpp files.

#include "repository/models/json_text.h"
#include "repository/models/packed_texts.h"

#include <nlohmann/json.hpp>

#include <array>
#include <optional>
#include <string_view>

template <std::size_t N> using KeyTable = std::array<std::string_view, N>;

template <std::size_t N>
[[nodiscard]] constexpr std::optional<std::size_t> fieldOf(const KeyTable<N> &keys,
                                                           std::string_view key)
{
    for (std::size_t field = 0; field < N; ++field)
        if (keys[field] == key)
            return field;
    return std::nullopt;
}

// Text always: the value's text form ("null" for null).
template <std::size_t N>
void readText(typename PackedTexts<N>::Builder &builder, std::size_t field, JsonValue &value)
{
    builder.write(field, [&](std::string &chars) { appendTextForm(chars, value); });
}

// Text or absent: null leaves the field absent.
template <std::size_t N>
void readOptionalText(typename PackedTexts<N>::Builder &builder, std::size_t field,
                      JsonValue &value)
{
    if (isNull(value))
        builder.setAbsent(field);
    else
        readText<N>(builder, field, value);
}

// Writes the fields in table order: texts as strings, absent ones as null.
template <std::size_t N>
void writeTexts(nlohmann::ordered_json &json, const KeyTable<N> &keys, const PackedTexts<N> &texts)
{
    for (std::size_t field = 0; field < N; ++field) {
        if (texts.has(field))
            json[std::string(keys[field])] = std::string(texts.text(field));
        else
            json[std::string(keys[field])] = nullptr;
    }
}
