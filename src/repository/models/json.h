#pragma once

#include <simdjson.h>

#include <stdexcept>
#include <string>
#include <string_view>

// Records read from simdjson's on-demand values: a single pass over each
// object, fields in whatever order the provider sent them.
using JsonValue = simdjson::ondemand::value;

// Thrown by a record reader for a shape it rejects.
class JsonShapeError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// One JSON object handed to a record reader. Each field can be visited once.
class JsonObject
{
public:
    explicit JsonObject(simdjson::ondemand::object object) : m_object(object) {}

    // Calls visit(key, value) for every field in document order.
    template <class Visit> void forEachField(Visit &&visit)
    {
        for (auto field : m_object) {
            std::string_view key = field.unescaped_key();
            JsonValue value = field.value();
            visit(key, value);
        }
    }

private:
    simdjson::ondemand::object m_object;
};

// A body copied into simdjson's padded buffer, with invalid UTF-8 repaired to
// U+FFFD on the way: one careless byte must not lose a whole answer.
class JsonInput
{
public:
    explicit JsonInput(std::string_view bytes);

    [[nodiscard]] simdjson::ondemand::document parse(simdjson::ondemand::parser &parser);
    [[nodiscard]] std::string_view text() const { return {m_buffer.data(), m_buffer.size()}; }

private:
    simdjson::padded_string m_buffer;
};

// True when the value is JSON null (consumes nothing otherwise).
[[nodiscard]] bool isNull(JsonValue &value);

// The value as an object, or a JsonShapeError naming the key.
[[nodiscard]] JsonObject requireObject(JsonValue &value, std::string_view key);
[[nodiscard]] simdjson::ondemand::array requireArray(JsonValue &value, std::string_view key);

// Parses a whole document whose root is an object and hands it to read().
template <class Read> auto readJsonObject(std::string_view text, Read &&read)
{
    simdjson::ondemand::parser parser;
    JsonInput input(text);
    auto document = input.parse(parser);
    JsonObject object(document.get_object());
    return read(object);
}
