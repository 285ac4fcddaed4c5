#include "repository/models/json_text.h"

#include <array>
#include <charconv>
#include <cstdlib>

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

enum class NumberKind { Integer, Real };

// The number's token as written, checked by JSON's number grammar,
// -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?, in one pass: the parser
// types a value as a number by its first byte alone ("0123", "1.", "12abc").
// The token runs to the next structural character, blanks included.
std::string_view checkedNumberToken(std::string_view token, NumberKind &kind)
{
    std::size_t at = 0;
    const auto digits = [&] {
        const std::size_t from = at;
        while (at < token.size() && token[at] >= '0' && token[at] <= '9')
            ++at;
        return at - from;
    };
    const auto fail = [] { throw simdjson::simdjson_error(simdjson::NUMBER_ERROR); };
    if (at < token.size() && token[at] == '-')
        ++at;
    if (at < token.size() && token[at] == '0')
        ++at;
    else if (digits() == 0)
        fail();
    kind = NumberKind::Integer;
    if (at < token.size() && token[at] == '.') {
        ++at;
        if (digits() == 0)
            fail();
        kind = NumberKind::Real;
    }
    if (at < token.size() && (token[at] == 'e' || token[at] == 'E')) {
        ++at;
        if (at < token.size() && (token[at] == '+' || token[at] == '-'))
            ++at;
        if (digits() == 0)
            fail();
        kind = NumberKind::Real;
    }
    if (at < token.size() && token[at] != ' ' && token[at] != '\t' && token[at] != '\r' &&
        token[at] != '\n')
        fail();
    return token.substr(0, at);
}

void appendNumber(std::string &out, JsonValue &value, std::string_view written)
{
    NumberKind kind{};
    const std::string_view token = checkedNumberToken(written, kind);
    if (kind == NumberKind::Real) {
        if (appendPlainDecimal(out, token))
            return;
        double number = 0;
        // Beyond the range of a double the number keeps its text as written.
        if (value.get_double().get(number) == simdjson::SUCCESS)
            appendRealText(out, number);
        else
            out += token;
        return;
    }
    // A JSON integer's digits are already its text; only minus zero differs.
    if (token == "-0")
        out += '0';
    else
        out += token;
}

// Throws unless a token that starts like null is null ("nul" is not).
void checkNull(std::string_view token)
{
    if (!isNullToken(token))
        throw simdjson::simdjson_error(simdjson::INCORRECT_TYPE);
}

// Strings are copied straight from the answer (the token runs from the
// opening quote to the next structural character, so the closing quote is
// its last character but blanks).
void appendString(std::string &out, std::string_view token)
{
    while (token.size() > 1 && (token.back() == ' ' || token.back() == '\t' ||
                                token.back() == '\r' || token.back() == '\n'))
        token.remove_suffix(1);
    appendUnescaped(out, token.substr(1, token.size() - 2));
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

bool isNullToken(std::string_view token)
{
    return token.substr(0, 4) == nullText &&
           token.find_first_not_of(" \t\r\n", 4) == std::string_view::npos;
}

void appendTextForm(std::string &out, JsonValue &value)
{
    appendTextForm(out, value, value.raw_json_token());
}

void appendTextForm(std::string &out, JsonValue &value, std::string_view token)
{
    // The parser types a value by its first byte; each kind checks the rest.
    switch (token.empty() ? '\0' : token.front()) {
    case '"':
        appendString(out, token);
        break;
    case 'n':
        checkNull(token);
        out += nullText;
        break;
    case 't':
    case 'f':
        out += bool(value.get_bool()) ? "true" : "false";
        break;
    case '[': {
        simdjson::ondemand::array array = value.get_array();
        appendCompact(out, array.raw_json());
        break;
    }
    case '{': {
        simdjson::ondemand::object object = value.get_object();
        appendCompact(out, object.raw_json());
        break;
    }
    default:
        appendNumber(out, value, token); // anything else fails the number grammar
        break;
    }
}

void appendRawValue(std::string &out, JsonValue &value)
{
    const std::string_view token = value.raw_json_token();
    const char first = token.empty() ? '\0' : token.front();
    if (first == '"') {
        out += 's';
        appendString(out, token);
        return;
    }
    out += 'j';
    if (first == '-' || (first >= '0' && first <= '9')) {
        NumberKind kind{};
        out += checkedNumberToken(token, kind); // kept as written
    } else {
        appendTextForm(out, value, token);
    }
}

std::string textForm(JsonValue &value)
{
    std::string out;
    appendTextForm(out, value);
    return out;
}
