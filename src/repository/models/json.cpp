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

JsonInput::JsonInput() : m_buffer(std::exchange(spareBuffer, {})) {}

JsonInput::JsonInput(std::string_view bytes) : JsonInput()
{
    assign(bytes);
}

JsonInput::~JsonInput()
{
    if (m_buffer.capacity > spareBuffer.capacity)
        spareBuffer = std::move(m_buffer);
}

char *JsonInput::reserve(std::size_t size)
{
    const std::size_t needed = size + simdjson::SIMDJSON_PADDING;
    if (m_buffer.capacity < needed) {
        m_buffer.bytes.reset(new char[needed]);
        m_buffer.capacity = needed;
    }
    std::memset(m_buffer.bytes.get() + size, ' ', simdjson::SIMDJSON_PADDING);
    m_size = size;
    return m_buffer.bytes.get();
}

void JsonInput::assign(std::string_view bytes)
{
    std::string repaired;
    if (!simdjson::validate_utf8(bytes.data(), bytes.size())) {
        repaired = repairedUtf8(bytes);
        bytes = repaired;
    }
    std::memcpy(reserve(bytes.size()), bytes.data(), bytes.size());
}

void JsonInput::assignArrayPiece(std::string_view elements, bool addClosingBracket, bool repairUtf8)
{
    std::string repaired;
    if (repairUtf8 && !simdjson::validate_utf8(elements.data(), elements.size())) {
        repaired = repairedUtf8(elements);
        elements = repaired;
    }
    char *chars = reserve(1 + elements.size() + (addClosingBracket ? 1 : 0));
    chars[0] = '[';
    std::memcpy(chars + 1, elements.data(), elements.size());
    if (addClosingBracket)
        chars[1 + elements.size()] = ']';
}

simdjson::ondemand::document JsonInput::parse(simdjson::ondemand::parser &parser)
{
    return parser.iterate(m_buffer.bytes.get(), m_size, m_buffer.capacity);
}

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

// Where the blanks before `end` start.
std::size_t skipBlanksBack(std::string_view text, std::size_t begin, std::size_t end)
{
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return end;
}

// A piece fits the cache together with its part of the parser's index.
constexpr std::size_t pieceBytes = std::size_t(256) * 1024;
constexpr int maxRetries = 4;

} // namespace

JsonArrayPieces::JsonArrayPieces(std::string_view text) : m_text(text)
{
    std::size_t first = 0;
    while (first < text.size() && isBlank(text[first]))
        ++first;
    if (text.size() <= 2 * pieceBytes || first == text.size() || text[first] != '[') {
        m_whole = true;
        return;
    }
    m_start = first + 1;
    cutBefore(m_start + pieceBytes);
}

// Finds the last element boundary in [m_start, limit): the piece ends after
// the "}" and the next one starts at the "{". None there: the rest goes whole.
void JsonArrayPieces::cutBefore(std::size_t limit)
{
    if (m_text.size() - m_start <= pieceBytes + pieceBytes / 2) {
        m_whole = true;
        return;
    }
    for (std::size_t open = limit; open > m_start + 1;) {
        --open;
        if (m_text[open] != '{')
            continue;
        const std::size_t comma = skipBlanksBack(m_text, m_start, open);
        if (comma == m_start || m_text[comma - 1] != ',')
            continue;
        const std::size_t close = skipBlanksBack(m_text, m_start, comma - 1);
        if (close == m_start || m_text[close - 1] != '}')
            continue;
        m_cut = close;
        m_next = open;
        return;
    }
    m_whole = true;
}

bool JsonArrayPieces::next(JsonInput &input)
{
    if (m_done)
        return false;
    m_piece = {m_start, m_cut, m_next, m_whole};
    if (m_whole) {
        if (m_start == 0)
            input.assign(m_text);
        else
            input.assignArrayPiece(m_text.substr(m_start), false, m_repairUtf8);
        m_done = true;
        return true;
    }
    input.assignArrayPiece(m_text.substr(m_start, m_cut - m_start), true, m_repairUtf8);
    m_start = m_next;
    cutBefore(m_start + pieceBytes);
    return true;
}

bool JsonArrayPieces::retry(bool invalidUtf8)
{
    if (invalidUtf8 && !m_repairUtf8) {
        // Pieces are checked by the parser; the rest is repaired from here.
        m_repairUtf8 = true;
        m_start = m_piece.start;
        m_cut = m_piece.cut;
        m_next = m_piece.next;
        m_whole = m_piece.whole;
        m_done = false;
        return true;
    }
    if (m_piece.whole)
        return false;
    m_retries = m_piece.start == m_retriedStart ? m_retries + 1 : 1;
    m_retriedStart = m_piece.start;
    m_start = m_piece.start;
    if (m_retries > maxRetries)
        m_whole = true;
    else
        cutBefore(m_piece.next);
    return true;
}

bool isInvalidUtf8(const std::exception &error)
{
    const auto *parseError = dynamic_cast<const simdjson::simdjson_error *>(&error);
    return parseError && parseError->error() == simdjson::UTF8_ERROR;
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
