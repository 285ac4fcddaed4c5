#include "repository/models/json.h"

#include <bit>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
// What a thread keeps between answers: enough for the answers read whole
// (up to two pieces) and for the pieces of larger ones.
constexpr std::size_t keptBufferBytes = 4 * pieceBytes;

} // namespace

JsonArrayPieces::JsonArrayPieces(std::string_view text) : m_text(text), m_again(true)
{
    std::size_t first = 0;
    while (first < text.size() && isBlank(text[first]))
        ++first;
    if (text.size() <= 2 * pieceBytes || first == text.size() || text[first] != '[')
        m_piece.whole = true;
    else
        m_piece = pieceFrom(first + 1);
}

JsonArrayPieces::Piece JsonArrayPieces::pieceFrom(std::size_t start)
{
    if (m_text.size() - start <= pieceBytes + pieceBytes / 2)
        return {start, 0, 0, true};
    const std::optional<Piece> byShape = shapeCut(start);
    if (byShape && !m_cutExactly)
        return *byShape;
    const Piece exact = exactCut(start);
    // Through a bad stretch pieces are cut by reading; by shape again once
    // both cut at the same place.
    m_cutExactly = !byShape || byShape->cut != exact.cut;
    return exact;
}

// The last element boundary in [start, start + pieceBytes) by its shape: the
// piece ends after the "}" and the next one starts at the "{".
std::optional<JsonArrayPieces::Piece> JsonArrayPieces::shapeCut(std::size_t start) const
{
    for (std::size_t open = start + pieceBytes; open > start + 1;) {
        --open;
        if (m_text[open] != '{')
            continue;
        const std::size_t comma = skipBlanksBack(m_text, start, open);
        if (comma == start || m_text[comma - 1] != ',')
            continue;
        const std::size_t close = skipBlanksBack(m_text, start, comma - 1);
        if (close == start || m_text[close - 1] != '}')
            continue;
        return Piece{start, close, open};
    }
    return std::nullopt;
}

// Reads the text from start (where an element or the blanks before it
// begin) through strings and nesting, and cuts at the last comma between
// elements before start + pieceBytes, else at the first one after it. Without
// any, the rest goes whole.
JsonArrayPieces::Piece JsonArrayPieces::exactCut(std::size_t start) const
{
    const std::size_t limit = start + pieceBytes;
    std::optional<std::size_t> comma;
    std::size_t depth = 0;
    for (std::size_t i = start; i < m_text.size(); ++i) {
        const char c = m_text[i];
        if (c == '"') {
            for (++i; i < m_text.size() && m_text[i] != '"'; ++i)
                if (m_text[i] == '\\')
                    ++i;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            if (depth == 0)
                break; // the list's own end
            --depth;
        } else if (c == ',' && depth == 0) {
            if (i >= limit && comma)
                break;
            comma = i;
            if (i >= limit)
                break;
        }
    }
    if (!comma)
        return {start, 0, 0, true, true};
    std::size_t next = *comma + 1;
    while (next < m_text.size() && isBlank(m_text[next]))
        ++next;
    return {start, skipBlanksBack(m_text, start, *comma), next, false, true};
}

bool JsonArrayPieces::next(JsonInput &input)
{
    if (m_done)
        return false;
    if (!m_again)
        m_piece = pieceFrom(m_piece.next);
    m_again = false;
    if (!m_piece.whole) {
        input.assignArrayPiece(m_text.substr(m_piece.start, m_piece.cut - m_piece.start), true,
                               m_repairUtf8);
        return true;
    }
    if (m_piece.start == 0)
        input.assign(m_text);
    else
        input.assignArrayPiece(m_text.substr(m_piece.start), false, m_repairUtf8);
    m_done = true;
    return true;
}

bool JsonArrayPieces::retry(bool invalidUtf8)
{
    if (invalidUtf8 && !m_repairUtf8) {
        // Pieces are checked by the parser; from this one on they are repaired.
        m_repairUtf8 = true;
    } else {
        if (m_piece.whole || m_piece.exact)
            return false;
        // The shape lay inside a string or a nested list.
        const Piece exact = exactCut(m_piece.start);
        if (!exact.whole && exact.cut == m_piece.cut)
            return false; // the cut was right: the failure is the answer's own
        m_piece = exact;
        m_cutExactly = true;
    }
    m_again = true;
    m_done = false;
    return true;
}

namespace {

// Offset of the first backslash in text, or npos. Reads whole blocks of 16
// bytes, which may pass the end of text: strings lie in the parser's padded
// input, and a call to memchr costs more than these short strings.
std::size_t findBackslash(std::string_view text, std::size_t from)
{
#if defined(__SSE2__)
    const __m128i backslash = _mm_set1_epi8('\\');
    for (std::size_t at = from; at < text.size(); at += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text.data() + at));
        const auto mask = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(block, backslash)));
        if (mask != 0) {
            const std::size_t found = at + std::size_t(std::countr_zero(mask));
            return found < text.size() ? found : std::string_view::npos;
        }
    }
    return std::string_view::npos;
#else
    return text.find('\\', from);
#endif
}

// The character that the escape \c stands for, or 0 for \u and unknown ones.
char unescapedCharacter(char c)
{
    switch (c) {
    case '"':
    case '\\':
    case '/':
        return c;
    case 'b':
        return '\b';
    case 'f':
        return '\f';
    case 'n':
        return '\n';
    case 'r':
        return '\r';
    case 't':
        return '\t';
    default:
        return 0;
    }
}

// The UTF-16 unit of the four hex digits at text[at], or -1.
int hexUnit(std::string_view text, std::size_t at)
{
    if (at + 4 > text.size())
        return -1;
    int unit = 0;
    for (const char c : text.substr(at, 4)) {
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0)
            return -1;
        unit = unit * 16 + digit;
    }
    return unit;
}

char *writeUtf8(char *to, uint32_t codePoint)
{
    if (codePoint < 0x80) {
        *to++ = char(codePoint);
    } else if (codePoint < 0x800) {
        *to++ = char(0xC0 | (codePoint >> 6));
        *to++ = char(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        *to++ = char(0xE0 | (codePoint >> 12));
        *to++ = char(0x80 | ((codePoint >> 6) & 0x3F));
        *to++ = char(0x80 | (codePoint & 0x3F));
    } else {
        *to++ = char(0xF0 | (codePoint >> 18));
        *to++ = char(0x80 | ((codePoint >> 12) & 0x3F));
        *to++ = char(0x80 | ((codePoint >> 6) & 0x3F));
        *to++ = char(0x80 | (codePoint & 0x3F));
    }
    return to;
}

bool isHighSurrogate(int unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLowSurrogate(int unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Writes what the \u escape at text[at] stands for, with the low half that
// follows a high one; returns where the text goes on.
std::size_t unescapeUnit(std::string_view text, std::size_t at, char *&to)
{
    const int unit = hexUnit(text, at + 2);
    if (unit < 0)
        throw simdjson::simdjson_error(simdjson::STRING_ERROR);
    std::size_t next = at + 6;
    uint32_t codePoint = uint32_t(unit);
    if (isHighSurrogate(unit) && text.substr(next, 2) == "\\u") {
        const int low = hexUnit(text, next + 2);
        if (isLowSurrogate(low)) {
            codePoint = 0x10000 + (uint32_t(unit - 0xD800) << 10) + uint32_t(low - 0xDC00);
            next += 6;
        }
    }
    if (isHighSurrogate(int(codePoint)) || isLowSurrogate(int(codePoint)))
        codePoint = 0xFFFD;
    to = writeUtf8(to, codePoint);
    return next;
}

} // namespace

void appendUnescaped(std::string &out, std::string_view written)
{
    std::size_t escape = findBackslash(written, 0);
    if (escape == std::string_view::npos) {
        out += written;
        return;
    }
    // Unescaping only shortens the text (a \u escape of six bytes gives at
    // most three, a pair of twelve gives four): write it in place, then trim.
    const std::size_t start = out.size();
    out.resize(start + written.size());
    char *to = out.data() + start;
    std::size_t plainFrom = 0;
    while (escape != std::string_view::npos) {
        std::memcpy(to, written.data() + plainFrom, escape - plainFrom);
        to += escape - plainFrom;
        const char kind = escape + 1 < written.size() ? written[escape + 1] : 0;
        if (kind == 'u') {
            plainFrom = unescapeUnit(written, escape, to);
        } else {
            const char unescaped = unescapedCharacter(kind);
            if (!unescaped)
                throw simdjson::simdjson_error(simdjson::STRING_ERROR);
            *to++ = unescaped;
            plainFrom = escape + 2;
        }
        escape = findBackslash(written, plainFrom);
    }
    std::memcpy(to, written.data() + plainFrom, written.size() - plainFrom);
    to += written.size() - plainFrom;
    out.resize(std::size_t(to - out.data()));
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

void releaseLargeThreadBuffers()
{
    if (threadParser().capacity() > keptBufferBytes)
        threadParser() = simdjson::ondemand::parser();
    if (spareBuffer.capacity > keptBufferBytes + simdjson::SIMDJSON_PADDING)
        spareBuffer = {};
}

std::string_view withoutByteOrderMark(std::string_view text)
{
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(byteOrderMark))
        text.remove_prefix(byteOrderMark.size());
    return text;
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
