#include "repository/models/json_text.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstdlib>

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
    if (token.find_first_of(".eE") != std::string_view::npos) {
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
    const std::size_t start = out.size();
    std::size_t plainFrom = 0;
    while (true) {
        const std::size_t escape = findBackslash(text, plainFrom);
        if (escape == std::string_view::npos || escape + 1 >= text.size()) {
            if (escape == std::string_view::npos) {
                out.append(text.data() + plainFrom, text.size() - plainFrom);
                return;
            }
            break;
        }
        char unescaped = 0;
        switch (text[escape + 1]) {
        case '"':
            unescaped = '"';
            break;
        case '\\':
            unescaped = '\\';
            break;
        case '/':
            unescaped = '/';
            break;
        case 'b':
            unescaped = '\b';
            break;
        case 'f':
            unescaped = '\f';
            break;
        case 'n':
            unescaped = '\n';
            break;
        case 'r':
            unescaped = '\r';
            break;
        case 't':
            unescaped = '\t';
            break;
        default:
            break;
        }
        if (!unescaped)
            break;
        out.append(text.data() + plainFrom, escape - plainFrom);
        out += unescaped;
        plainFrom = escape + 2;
    }
    out.resize(start);
    out += std::string_view(value.get_string());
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
    if (mantissa.front() == '-') {
        out += '-';
        mantissa.remove_prefix(1);
    }
    std::array<char, 24> digitChars{};
    std::size_t digitCount = 0;
    for (const char c : mantissa)
        if (c != '.')
            digitChars[digitCount++] = c;
    const std::string_view digits(digitChars.data(), digitCount);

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
