/*
 * Reads a watching entry from JSON and writes it back under the same six keys. Four values are
 * strings packed together in one member, the other two are seconds kept as doubles. Reading
 * gathers the strings in a builder while the fields go past, then looks for absent keys, and packs
 * the strings last, so a model that is returned has all six values.
 */
#include "repository/models/watching.h"

#include "repository/models/record_fields.h"

#include <charconv>
#include <cmath>

namespace {

// The order must match the Field enum, because a key's place here is the index its text is stored
// under: "stream" is entry 3, as is Stream. A swapped pair would compile and mix up the values.
constexpr KeyTable<4> textKeys{"streamId", "image", "title", "stream"};
constexpr std::string_view sliderValueKey = "sliderValue";
constexpr std::string_view durationStrmKey = "durationStrm";

// A number of seconds read through its text form, so that 754, 754.0 and
// "754" all read as 754.0; anything else (null included) is an error.
double readSeconds(JsonValue &value, std::string_view key)
{
    const std::string text = textForm(value);
    double seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // Parsing stops at the first character that does not fit, so "12s" leaves end short of the
    // text and is refused. The finite check is needed as well, since from_chars accepts "inf" and
    // "nan".
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(seconds))
        throw JsonShapeError("\"" + std::string(key) + "\" is not a number: " + text);
    return seconds;
}

} // namespace

WatchingModel::WatchingModel(std::string_view streamId, std::string_view image,
                             std::string_view title, double sliderValue, double durationStrm,
                             std::string_view stream)
    : m_sliderValue(sliderValue), m_durationStrm(durationStrm)
{
    PackedTexts<FieldCount>::Builder texts;
    texts.set(StreamId, streamId);
    texts.set(Image, image);
    texts.set(Title, title);
    texts.set(Stream, stream);
    m_texts = texts.build();
}

WatchingModel WatchingModel::fromJson(JsonObject &json)
{
    PackedTexts<FieldCount>::Builder texts;
    WatchingModel model;
    bool hasSliderValue = false;
    bool hasDurationStrm = false;
    json.forEachField([&](std::string_view key, JsonValue &value) {
        if (key == sliderValueKey) {
            model.m_sliderValue = readSeconds(value, key);
            hasSliderValue = true;
        } else if (key == durationStrmKey) {
            model.m_durationStrm = readSeconds(value, key);
            hasDurationStrm = true;
        } else if (const auto field = fieldOf(textKeys, key)) {
            texts.set(*field, requireString(value, key));
        }
    });
    for (std::size_t field = 0; field < FieldCount; ++field)
        if (!texts.written(field))
            throw JsonShapeError("\"" + std::string(textKeys[field]) + "\" is missing");
    // The flags are needed because 0 is a valid number and cannot mark absence. With both numbers
    // absent the message names sliderValue.
    if (!hasSliderValue || !hasDurationStrm)
        throw JsonShapeError("\"" + std::string(hasSliderValue ? durationStrmKey : sliderValueKey) +
                             "\" is not a number: null");
    model.m_texts = texts.build();
    return model;
}

nlohmann::ordered_json WatchingModel::toJson() const
{
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["streamId"] = std::string(streamId());
    json["image"] = std::string(image());
    json["title"] = std::string(title());
    json[std::string(sliderValueKey)] = m_sliderValue;
    json["stream"] = std::string(stream());
    json[std::string(durationStrmKey)] = m_durationStrm;
    return json;
}
