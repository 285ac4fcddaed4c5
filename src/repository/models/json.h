#pragma once

#include "repository/models/key_table.h"

#include <simdjson.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Records read from simdjson's on-demand values: a single pass over each
// object, fields in whatever order the provider sent them.
using JsonValue = simdjson::ondemand::value;

// Thrown by a record reader for a shape it rejects.
class JsonShapeError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Appends the text of a JSON string given as written between its quotes (in
// the parser's padded input), its escapes undone. A \u escape of half a
// surrogate pair without its other half reads as U+FFFD, as a byte that is
// not UTF-8 does; an escape that JSON does not know throws.
void appendUnescaped(std::string &out, std::string_view written);

// One JSON object handed to a record reader. Each field can be visited once.
class JsonObject
{
public:
    explicit JsonObject(simdjson::ondemand::object object) : m_object(object) {}

    // Calls visit(key, value) for every field in document order.
    template <class Visit> void forEachField(Visit &&visit)
    {
        for (auto result : m_object) {
            simdjson::ondemand::field &field = checked(result);
            // Keys almost never carry escapes: read them in place instead of
            // copying each one out.
            bool escaped = false;
            std::string_view key = writtenKey(field.key().raw(), escaped);
            std::string unescaped;
            if (escaped) {
                appendUnescaped(unescaped, key);
                key = unescaped;
            }
            visit(key, field.value());
        }
    }

    // Calls visit(index, value) for every field whose key is keys[index], in
    // document order; other fields are skipped unread. Providers send the keys
    // of a list in one order, so the key after the last one is tried first.
    template <std::size_t N, class Visit>
    void forEachKnownField(const KeyTable<N> &keys, Visit &&visit)
    {
        std::size_t expected = 0;
        for (auto result : m_object) {
            simdjson::ondemand::field &field = checked(result);
            const char *raw = field.key().raw();
            std::optional<std::size_t> index = keys.rawFieldOf(raw, expected);
            if (!index) {
                bool escaped = false;
                const std::string_view key = writtenKey(raw, escaped);
                if (escaped) {
                    std::string unescaped;
                    appendUnescaped(unescaped, key);
                    index = fieldOf(keys, unescaped);
                }
            }
            if (!index)
                continue;
            expected = *index + 1;
            visit(*index, field.value());
        }
    }

private:
    static simdjson::ondemand::field &
    checked(simdjson::simdjson_result<simdjson::ondemand::field> &result)
    {
        if (result.error() != simdjson::SUCCESS)
            throw simdjson::simdjson_error(result.error());
        return result.value_unsafe();
    }

    // The key as written, from raw (just after its opening quote) to its
    // closing quote; escaped tells whether it holds an escape.
    static std::string_view writtenKey(const char *raw, bool &escaped)
    {
        const char *end = raw;
        for (; *end != '"'; ++end) {
            if (*end == '\\') {
                escaped = true;
                ++end;
            }
        }
        return {raw, std::size_t(end - raw)};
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
    JsonInput();
    explicit JsonInput(std::string_view bytes);
    ~JsonInput();
    JsonInput(const JsonInput &) = delete;
    JsonInput &operator=(const JsonInput &) = delete;

    void assign(std::string_view bytes);
    // Whole elements of a larger array, read as an array of their own:
    // "[" + elements, and "]" when the elements do not bring their own.
    // Without repairUtf8 the bytes go over unchecked, for the parser to check.
    void assignArrayPiece(std::string_view elements, bool addClosingBracket, bool repairUtf8);

    [[nodiscard]] simdjson::ondemand::document parse(simdjson::ondemand::parser &parser);
    [[nodiscard]] std::string_view text() const { return {m_buffer.bytes.get(), m_size}; }

    struct Buffer
    {
        std::unique_ptr<char[]> bytes;
        std::size_t capacity = 0;
    };

private:
    char *reserve(std::size_t size);

    Buffer m_buffer;
    std::size_t m_size = 0;
};

// Cuts the text of a large JSON array into pieces of whole elements, so that
// the parser's index (four bytes for every byte it reads) spans one piece and
// not the whole answer, and each piece is read while it is still in the
// cache. A cut is found by its shape, "}" "," "{" with blanks between. Where
// that shape lay inside a string or a nested list the piece fails to read,
// and where a stretch has none, the piece is cut by reading its text through
// strings and nesting instead, and so are the pieces after it until a cut by
// shape falls on the same place again.
// Small texts, and texts that are not an array, go whole at once.
class JsonArrayPieces
{
public:
    explicit JsonArrayPieces(std::string_view text);

    // Puts the next piece into input; false once every piece was read.
    [[nodiscard]] bool next(JsonInput &input);
    // The last piece failed to read (invalidUtf8: the parser found bytes
    // that are not UTF-8): true when it is to be read again, repaired or cut
    // elsewhere; false when the failure is the answer's own.
    [[nodiscard]] bool retry(bool invalidUtf8);

private:
    struct Piece
    {
        std::size_t start = 0; // first byte of its elements
        std::size_t cut = 0;   // end of its elements
        std::size_t next = 0;  // where the piece after it starts
        bool whole = false;    // runs to the end of the text
        bool exact = false;    // cut by reading the text, not by shape
    };

    [[nodiscard]] Piece pieceFrom(std::size_t start);
    [[nodiscard]] std::optional<Piece> shapeCut(std::size_t start) const;
    [[nodiscard]] Piece exactCut(std::size_t start) const;

    std::string_view m_text;
    Piece m_piece;        // handed out last, or to be handed out next
    bool m_again = false; // m_piece is the next piece
    bool m_cutExactly = false;
    bool m_done = false;
    bool m_repairUtf8 = false;
};

// One parser per thread, reused so that its buffers are not allocated again
// for every answer. A nested parse on the same thread would invalidate the
// outer document: readers never nest.
[[nodiscard]] simdjson::ondemand::parser &threadParser();

// Lets go of this thread's parser and spare input buffer where an answer read
// whole grew them beyond what a piece needs, so that a thread that reads many
// answers does not keep the largest of them.
void releaseLargeThreadBuffers();

// The text without a leading UTF-8 byte-order mark, which some providers'
// encoders write.
[[nodiscard]] std::string_view withoutByteOrderMark(std::string_view text);

// True when the value is JSON null (consumes nothing otherwise). Throws for a
// token that only starts like null ("nul"): the parser types a value by its
// first byte.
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
    JsonInput input(withoutByteOrderMark(text));
    auto document = input.parse(threadParser());
    simdjson::ondemand::object root;
    if (document.get_object().get(root) != simdjson::SUCCESS)
        throw JsonShapeError("the answer is not a JSON object");
    JsonObject object(root);
    auto result = read(object);
    requireDocumentEnd(document);
    return result;
}

[[nodiscard]] bool isInvalidUtf8(const std::exception &error);

// The results of readElement(JsonObject&) for every element of a document
// whose root is an array of objects, in order.
template <class Result, class ReadElement>
[[nodiscard]] std::vector<Result> readJsonArrayOfObjects(std::string_view text,
                                                         ReadElement &&readElement)
{
    std::vector<Result> results;
    JsonArrayPieces pieces(withoutByteOrderMark(text));
    JsonInput input;
    while (pieces.next(input)) {
        const std::size_t kept = results.size();
        try {
            auto document = input.parse(threadParser());
            simdjson::ondemand::array root;
            if (document.get_array().get(root) != simdjson::SUCCESS)
                throw JsonShapeError("the answer is not a JSON array");
            for (JsonValue element : root) {
                JsonObject object = requireObject(element, "element");
                results.push_back(readElement(object));
            }
            requireDocumentEnd(document);
        } catch (const std::exception &error) {
            results.erase(results.begin() + std::ptrdiff_t(kept), results.end());
            if (!pieces.retry(isInvalidUtf8(error)))
                throw;
        }
    }
    return results;
}
