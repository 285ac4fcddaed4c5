#include "repository/models/json_text.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

template <class Integer> void appendInteger(std::string &out, Integer value)
{
    std::array<char, 24> digits{};
    const auto result = std::to_chars(digits.begin(), digits.end(), value);
    out.append(digits.data(), result.ptr);
}

// Compact JSON text of an array or object (whitespace outside strings dropped).
void appendCompact(std::string &out, std::string_view raw)
{
    bool inString = false;
    bool escaped = false;
    for (const char c : raw) {
        if (inString) {
            out += c;
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
            out += c;
        } else if (c != ' ' && c != '\n' && c != '\r' && c != '\t') {
            out += c;
        }
    }
}

// The real d1.d2d3... x 10^exponent, by the text form's rule: plain from
// 1e-6 to below 1e21, else one digit, a fraction and the exponent.
void appendDecimalText(std::string &out, bool negative, std::string_view digits, int exponent)
{
    if (negative)
        out += '-';
    if (exponent >= 21 || exponent < -6) {
        out += digits.front();
        out += '.';
        out += digits.size() > 1 ? digits.substr(1) : std::string_view("0");
        out += exponent > 0 ? "e+" : "e-";
        appendInteger(out, std::abs(exponent));
    } else if (exponent >= 0) {
        const std::size_t integerDigits = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= integerDigits) {
            out += digits;
            out.append(integerDigits - digits.size(), '0');
            out += ".0";
        } else {
            out += digits.substr(0, integerDigits);
            out += '.';
            out += digits.substr(integerDigits);
        }
    } else {
        out += "0.";
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
    }
}

// A plain decimal token ("-12.50") of at most 15 significant digits: its
// digits are already the shortest ones that give its double back, so the
// text form needs no conversion. False for any other token.
bool appendPlainDecimal(std::string &out, std::string_view token)
{
    const bool negative = !token.empty() && token.front() == '-';
    if (negative)
        token.remove_prefix(1);
    std::array<char, 15> digits{};
    std::size_t count = 0;
    int exponent = -1;
    bool inFraction = false;
    bool leading = true;
    std::size_t trailingZeros = 0;
    for (const char c : token) {
        if (c == '.') {
            if (inFraction)
                return false;
            inFraction = true;
            continue;
        }
        if (c < '0' || c > '9')
            return false;
        if (leading && c == '0') {
            if (inFraction)
                --exponent;
            continue;
        }
        if (!inFraction)
            ++exponent;
        leading = false;
        if (count == digits.size())
            return false;
        digits[count++] = c;
        trailingZeros = c == '0' ? trailingZeros + 1 : 0;
    }
    if (!inFraction)
        return false;
    count -= trailingZeros;
    if (count == 0)
        appendDecimalText(out, negative, "0", 0);
    else
        appendDecimalText(out, negative, std::string_view(digits.data(), count), exponent);
    return true;
}

// The scalar's token as written, without the blanks that may follow it.
std::string_view numberToken(JsonValue &value)
{
    const std::string_view token = value.raw_json_token();
    std::size_t end = 0;
    while (end < token.size() && token[end] != ' ' && token[end] != '\t' && token[end] != '\r' &&
           token[end] != '\n' && token[end] != ',' && token[end] != ']' && token[end] != '}')
        ++end;
    return token.substr(0, end);
}

void appendNumber(std::string &out, JsonValue &value)
{
    const std::string_view token = numberToken(value);
    bool real = false;
    for (const char c : token)
        real = real || c == '.' || c == 'e' || c == 'E';
    if (real) {
        if (!appendPlainDecimal(out, token))
            appendRealText(out, double(value.get_double()));
        return;
    }
    // A JSON integer's digits are already its text; only minus zero differs.
    if (token == "-0")
        out += '0';
    else
        out += token;
}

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

// Strings are copied straight from the answer, with the common escapes
// undone here; only \u escapes go through the parser's unescaping.
void appendString(std::string &out, JsonValue &value)
{
    // The token runs from the opening quote to the next structural character,
    // so the closing quote is its last character but blanks.
    std::string_view token = value.raw_json_token();
    while (token.size() > 1 && (token.back() == ' ' || token.back() == '\t' ||
                                token.back() == '\r' || token.back() == '\n'))
        token.remove_suffix(1);
    const std::string_view text = token.substr(1, token.size() - 2);
    std::size_t escape = findBackslash(text, 0);
    if (escape == std::string_view::npos) {
        out += text;
        return;
    }
    // Unescaping only shortens the text: write it in place, then trim.
    const std::size_t start = out.size();
    out.resize(start + text.size());
    char *to = out.data() + start;
    std::size_t plainFrom = 0;
    while (escape != std::string_view::npos) {
        const char unescaped = escape + 1 < text.size() ? unescapedCharacter(text[escape + 1]) : 0;
        if (!unescaped) {
            out.resize(start);
            out += std::string_view(value.get_string());
            return;
        }
        std::memcpy(to, text.data() + plainFrom, escape - plainFrom);
        to += escape - plainFrom;
        *to++ = unescaped;
        plainFrom = escape + 2;
        escape = findBackslash(text, plainFrom);
    }
    std::memcpy(to, text.data() + plainFrom, text.size() - plainFrom);
    to += text.size() - plainFrom;
    out.resize(std::size_t(to - out.data()));
}

} // namespace

void appendRealText(std::string &out, double value)
{
    std::array<char, 40> buffer{};
    const auto result =
        std::to_chars(buffer.begin(), buffer.end(), value, std::chars_format::scientific);
    const std::string_view scientific(buffer.data(), result.ptr - buffer.data());

    // scientific is "[-]d[.ddd]e(+|-)xx": split it into sign, digits and exponent.
    const std::size_t exponentAt = scientific.find('e');
    std::string_view mantissa = scientific.substr(0, exponentAt);
    int exponent = 0;
    for (const char c : scientific.substr(exponentAt + 2))
        exponent = exponent * 10 + (c - '0');
    if (scientific[exponentAt + 1] == '-')
        exponent = -exponent;
    const bool negative = mantissa.front() == '-';
    if (negative)
        mantissa.remove_prefix(1);
    std::array<char, 24> digitChars{};
    std::size_t digitCount = 0;
    for (const char c : mantissa)
        if (c != '.')
            digitChars[digitCount++] = c;
    appendDecimalText(out, negative, std::string_view(digitChars.data(), digitCount), exponent);
}

void appendTextForm(std::string &out, JsonValue &value)
{
    appendTextForm(out, value, value.type());
}

void appendTextForm(std::string &out, JsonValue &value, simdjson::ondemand::json_type type)
{
    switch (type) {
    case simdjson::ondemand::json_type::string:
        appendString(out, value);
        break;
    case simdjson::ondemand::json_type::number:
        appendNumber(out, value);
        break;
    case simdjson::ondemand::json_type::boolean:
        out += bool(value.get_bool()) ? "true" : "false";
        break;
    case simdjson::ondemand::json_type::null:
        out += nullText;
        break;
    case simdjson::ondemand::json_type::array: {
        simdjson::ondemand::array array = value.get_array();
        appendCompact(out, array.raw_json());
        break;
    }
    case simdjson::ondemand::json_type::object: {
        simdjson::ondemand::object object = value.get_object();
        appendCompact(out, object.raw_json());
        break;
    }
    }
}

void appendRawValue(std::string &out, JsonValue &value)
{
    switch (value.type()) {
    case simdjson::ondemand::json_type::string:
        out += 's';
        appendString(out, value);
        break;
    case simdjson::ondemand::json_type::array:
    case simdjson::ondemand::json_type::object:
        out += 'j';
        appendTextForm(out, value);
        break;
    default:
        out += 'j';
        out += numberToken(value); // also true, false and null
    }
}

std::string textForm(JsonValue &value)
{
    std::string out;
    appendTextForm(out, value);
    return out;
}
