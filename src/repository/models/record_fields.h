#pragma once

// Shared reading and writing of keyed text fields, for the records' .cpp files.

#include "repository/models/json_text.h"
#include "repository/models/packed_texts.h"

#include <nlohmann/json.hpp>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
    const std::string_view token = value.raw_json_token();
    if (isNullToken(token))
        builder.setAbsent(field);
    else
        builder.write(field, [&](std::string &chars) { appendTextForm(chars, value, token); });
}

// A JSON string or absent; any other kind is a JsonShapeError.
template <std::size_t N>
void readStringOrAbsent(typename PackedTexts<N>::Builder &builder, std::size_t field,
                        JsonValue &value, std::string_view key)
{
    const std::string_view token = value.raw_json_token();
    if (isNullToken(token))
        builder.setAbsent(field);
    else if (token.starts_with('"'))
        builder.write(field, [&](std::string &chars) { appendTextForm(chars, value, token); });
    else
        builder.set(field, requireString(value, key)); // throws the shape error
}

// The value kept as it came, to be written back unchanged: a string as 's'
// and its text, anything else as 'j' and its JSON text.
template <std::size_t N>
void readRawValue(typename PackedTexts<N>::Builder &builder, std::size_t field, JsonValue &value)
{
    builder.write(field, [&](std::string &chars) { appendRawValue(chars, value); });
}

[[nodiscard]] inline nlohmann::ordered_json rawValueJson(std::string_view kept)
{
    if (kept.empty())
        return nullptr;
    const std::string_view text = kept.substr(1);
    if (kept.front() == 's')
        return std::string(text);
    // Text that on-demand reading let through unchecked stays text.
    auto parsed = nlohmann::ordered_json::parse(text, nullptr, false);
    return parsed.is_discarded() ? nlohmann::ordered_json(std::string(text)) : parsed;
}

// The texts of a JSON list, by the common text form; absent or null gives an
// empty list.
[[nodiscard]] inline std::vector<std::string> readTextList(JsonValue &value, std::string_view key)
{
    std::vector<std::string> texts;
    if (isNull(value))
        return texts;
    for (JsonValue element : requireArray(value, key))
        texts.push_back(textForm(element));
    return texts;
}

// Reads the listed keys with read(builder, field, value, key); others are skipped.
template <std::size_t N, class Read>
void readFields(JsonObject &json, const KeyTable<N> &keys,
                typename PackedTexts<N>::Builder &builder, Read &&read)
{
    builder.clear();
    json.forEachKnownField(keys, [&](std::size_t field, JsonValue &value) {
        read(builder, field, value, keys[field]);
    });
}

// Every key by the text form; missing ones read as "null".
template <std::size_t N>
[[nodiscard]] PackedTexts<N> readTextFields(JsonObject &json, const KeyTable<N> &keys,
                                            typename PackedTexts<N>::Builder &builder)
{
    readFields(json, keys, builder,
               [](auto &texts, std::size_t field, JsonValue &value, std::string_view) {
                   readText<N>(texts, field, value);
               });
    builder.fillUnwritten(nullText);
    return builder.build();
}

// Every key by the text form; missing ones and null stay absent.
template <std::size_t N>
[[nodiscard]] PackedTexts<N> readOptionalTextFields(JsonObject &json, const KeyTable<N> &keys,
                                                    typename PackedTexts<N>::Builder &builder)
{
    readFields(json, keys, builder,
               [](auto &texts, std::size_t field, JsonValue &value, std::string_view) {
                   readOptionalText<N>(texts, field, value);
               });
    return builder.build();
}

template <std::size_t N>
void writeText(nlohmann::ordered_json &json, const KeyTable<N> &keys, const PackedTexts<N> &texts,
               std::size_t field)
{
    if (texts.has(field))
        json[std::string(keys[field])] = std::string(texts.text(field));
    else
        json[std::string(keys[field])] = nullptr;
}

// Writes the fields first..last-1 in table order: texts as strings, absent ones as null.
template <std::size_t N>
void writeTexts(nlohmann::ordered_json &json, const KeyTable<N> &keys, const PackedTexts<N> &texts,
                std::size_t first = 0, std::size_t last = N)
{
    for (std::size_t field = first; field < last; ++field)
        writeText(json, keys, texts, field);
}

// The fields in table order, as an object of their own.
template <std::size_t N>
[[nodiscard]] nlohmann::ordered_json textsJson(const KeyTable<N> &keys, const PackedTexts<N> &texts)
{
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    writeTexts(json, keys, texts);
    return json;
}

// Reads one record with a scratch builder of its own.
template <class Record> [[nodiscard]] Record readWithOwnScratch(JsonObject &json)
{
    typename Record::Texts::Builder scratch;
    return Record::fromJson(json, scratch);
}

// The nested record under key: empty where absent or null (and, where
// emptyForList, also for a list); a record where an object; an error otherwise.
template <class Record>
void readNested(std::optional<Record> &nested, JsonValue &value, std::string_view key,
                bool emptyForList = false)
{
    nested.reset();
    if (isNull(value) || (emptyForList && isArray(value)))
        return;
    JsonObject object = requireObject(value, key);
    nested = Record::fromJson(object);
}

// A nested record by its own writer, or null.
template <class Record>
[[nodiscard]] nlohmann::ordered_json jsonOrNull(const std::optional<Record> &record)
{
    return record ? record->toJson() : nlohmann::ordered_json(nullptr);
}
