#pragma once

#include <simdjson.h>

#include <memory>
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
            // Keys almost never carry escapes: read them in place instead of
            // copying each one out.
            const simdjson::ondemand::raw_json_string rawKey = field.key();
            std::string_view key = plainKey(rawKey.raw());
            if (key.data() == nullptr)
                key = field.unescaped_key();
            JsonValue value = field.value();
            visit(key, value);
        }
    }

private:
    // The key that starts at raw (just after its quote), or a null view when
    // it holds an escape.
    static std::string_view plainKey(const char *raw)
    {
        for (const char *end = raw;; ++end) {
            if (*end == '"')
                return {raw, std::size_t(end - raw)};
            if (*end == '\\')
                return {};
        }
    }

    simdjson::ondemand::object m_object;
};

// A body copied into simdjson's padded buffer, with invalid UTF-8 repaired to
// U+FFFD on the way: one careless byte must not lose a whole answer. The
// buffer is handed from one input to the next on the same thread, so that a
// large answer does not fault in fresh pages on every request.
class JsonInput
{
public:
    explicit JsonInput(std::string_view bytes);
    ~JsonInput();
    JsonInput(const JsonInput &) = delete;
    JsonInput &operator=(const JsonInput &) = delete;

    [[nodiscard]] simdjson::ondemand::document parse(simdjson::ondemand::parser &parser);
    [[nodiscard]] std::string_view text() const { return {m_buffer.bytes.get(), m_size}; }

    struct Buffer
    {
        std::unique_ptr<char[]> bytes;
        std::size_t capacity = 0;
    };

private:
    Buffer m_buffer;
    std::size_t m_size = 0;
};

// One parser per thread, reused so that its buffers are not allocated again
// for every answer. A nested parse on the same thread would invalidate the
// outer document: readers never nest.
[[nodiscard]] simdjson::ondemand::parser &threadParser();

// True when the value is JSON null (consumes nothing otherwise).
[[nodiscard]] bool isNull(JsonValue &value);
[[nodiscard]] bool isString(JsonValue &value);
[[nodiscard]] bool isArray(JsonValue &value);

// The value as a string, or a JsonShapeError naming the key.
[[nodiscard]] std::string_view requireString(JsonValue &value, std::string_view key);

// The value as an object, or a JsonShapeError naming the key.
[[nodiscard]] JsonObject requireObject(JsonValue &value, std::string_view key);
[[nodiscard]] simdjson::ondemand::array requireArray(JsonValue &value, std::string_view key);

// Throws when anything but blanks follows the root value.
void requireDocumentEnd(simdjson::ondemand::document &document);

// Parses a whole document whose root is an object and hands it to read().
template <class Read> auto readJsonObject(std::string_view text, Read &&read)
{
    JsonInput input(text);
    auto document = input.parse(threadParser());
    simdjson::ondemand::object root;
    if (document.get_object().get(root) != simdjson::SUCCESS)
        throw JsonShapeError("the answer is not a JSON object");
    JsonObject object(root);
    auto result = read(object);
    requireDocumentEnd(document);
    return result;
}

// Calls readElement(JsonObject&) for every element of a document whose root is
// an array of objects, in order.
template <class ReadElement>
void readJsonArrayOfObjects(std::string_view text, ReadElement &&readElement)
{
    JsonInput input(text);
    auto document = input.parse(threadParser());
    simdjson::ondemand::array root;
    if (document.get_array().get(root) != simdjson::SUCCESS)
        throw JsonShapeError("the answer is not a JSON array");
    for (JsonValue element : root) {
        JsonObject object = requireObject(element, "element");
        readElement(object);
    }
    requireDocumentEnd(document);
}
