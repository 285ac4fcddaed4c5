#include "repository/models/json.h"

#include <cstring>
#include <utility>

namespace {

constexpr std::string_view replacementCharacter = "\xEF\xBF\xBD";

// Length of the well-formed UTF-8 sequence at text[i], or 0 when it is not one.
std::size_t validSequenceLength(std::string_view text, std::size_t i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const auto continuation = [&](std::size_t k) {
        return k < text.size() && (byte(k) & 0xC0) == 0x80;
    };
    const unsigned char lead = byte(i);
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return continuation(i + 1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (!continuation(i + 1) || !continuation(i + 2))
            return 0;
        const unsigned char second = byte(i + 1);
        if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F))
            return 0; // overlong or surrogate
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (!continuation(i + 1) || !continuation(i + 2) || !continuation(i + 3))
            return 0;
        const unsigned char second = byte(i + 1);
        if ((lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F))
            return 0; // overlong or beyond U+10FFFF
        return 4;
    }
    return 0;
}

std::string repairedUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + 16);
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = validSequenceLength(text, i);
        if (length == 0) {
            out += replacementCharacter;
            ++i;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    return out;
}

} // namespace

namespace {

// The buffer of the last input on this thread, ready for the next one.
thread_local JsonInput::Buffer spareBuffer;

} // namespace

JsonInput::JsonInput(std::string_view bytes) : m_buffer(std::exchange(spareBuffer, {}))
{
    std::string repaired;
    if (!simdjson::validate_utf8(bytes.data(), bytes.size())) {
        repaired = repairedUtf8(bytes);
        bytes = repaired;
    }
    const std::size_t needed = bytes.size() + simdjson::SIMDJSON_PADDING;
    if (m_buffer.capacity < needed) {
        m_buffer.bytes.reset(new char[needed]);
        m_buffer.capacity = needed;
    }
    std::memcpy(m_buffer.bytes.get(), bytes.data(), bytes.size());
    std::memset(m_buffer.bytes.get() + bytes.size(), ' ', simdjson::SIMDJSON_PADDING);
    m_size = bytes.size();
}

JsonInput::~JsonInput()
{
    if (m_buffer.capacity > spareBuffer.capacity)
        spareBuffer = std::move(m_buffer);
}

simdjson::ondemand::document JsonInput::parse(simdjson::ondemand::parser &parser)
{
    return parser.iterate(m_buffer.bytes.get(), m_size, m_buffer.capacity);
}

bool isNull(JsonValue &value)
{
    return value.is_null();
}

JsonObject requireObject(JsonValue &value, std::string_view key)
{
    simdjson::ondemand::object object;
    if (value.get_object().get(object) != simdjson::SUCCESS)
        throw JsonShapeError("\"" + std::string(key) + "\" is not a JSON object");
    return JsonObject(object);
}

simdjson::ondemand::array requireArray(JsonValue &value, std::string_view key)
{
    simdjson::ondemand::array array;
    if (value.get_array().get(array) != simdjson::SUCCESS)
        throw JsonShapeError("\"" + std::string(key) + "\" is not a JSON array");
    return array;
}

simdjson::ondemand::parser &threadParser()
{
    thread_local simdjson::ondemand::parser parser;
    return parser;
}

bool isString(JsonValue &value)
{
    return value.type() == simdjson::ondemand::json_type::string;
}

bool isArray(JsonValue &value)
{
    return value.type() == simdjson::ondemand::json_type::array;
}

std::string_view requireString(JsonValue &value, std::string_view key)
{
    std::string_view text;
    if (value.get_string().get(text) != simdjson::SUCCESS)
        throw JsonShapeError("\"" + std::string(key) + "\" is not a JSON string");
    return text;
}

void requireDocumentEnd(simdjson::ondemand::document &document)
{
    const char *location = nullptr;
    if (document.current_location().get(location) != simdjson::OUT_OF_BOUNDS)
        throw JsonShapeError("unexpected text after the JSON value");
}
