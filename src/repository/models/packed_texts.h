#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The texts of one record in a single heap block: N end offsets, then the
// characters. A record of N texts costs one pointer plus 4 bytes a field,
// where N strings would cost 32 bytes each before any character.
template <std::size_t N> class PackedTexts
{
    static constexpr uint32_t absentBit = 0x80000000u;
    static constexpr std::size_t offsetsSize = N * sizeof(uint32_t);

public:
    // Collects texts in any order, then packs them in field order.
    class Builder
    {
    public:
        Builder() { m_chars.reserve(256); }

        // Appends the field's text through append(std::string&).
        template <class Append> void write(std::size_t field, Append &&append)
        {
            const std::size_t start = m_chars.size();
            append(m_chars);
            m_spans[field] = {uint32_t(start), uint32_t(m_chars.size() - start), true};
        }
        void set(std::size_t field, std::string_view text)
        {
            write(field, [&](std::string &chars) { chars += text; });
        }
        void setAbsent(std::size_t field) { m_spans[field] = {0, 0, false}; }

        // Forgets every field, keeping the capacity for the next record.
        void clear()
        {
            m_chars.clear();
            m_spans = {};
        }

        [[nodiscard]] bool written(std::size_t field) const { return m_spans[field].written; }

        // Every field that was never written gets this text.
        void fillUnwritten(std::string_view text)
        {
            for (std::size_t field = 0; field < N; ++field)
                if (!m_spans[field].written)
                    set(field, text);
        }

        [[nodiscard]] PackedTexts build() const
        {
            std::size_t total = 0;
            for (const Span &span : m_spans)
                total += span.length;
            PackedTexts packed;
            packed.m_block.reset(new char[offsetsSize + total]);
            uint32_t end = 0;
            std::array<uint32_t, N> ends{};
            char *chars = packed.m_block.get() + offsetsSize;
            // Providers mostly send the keys in field order: then the texts
            // already lie in order and go over in one copy.
            bool inOrder = total == m_chars.size();
            for (std::size_t field = 0; field < N; ++field) {
                const Span &span = m_spans[field];
                inOrder = inOrder && (span.length == 0 || span.start == end);
                end += span.length;
                ends[field] = end | (span.present ? 0 : absentBit);
            }
            if (inOrder) {
                std::memcpy(chars, m_chars.data(), total);
            } else {
                std::size_t at = 0;
                for (const Span &span : m_spans) {
                    std::memcpy(chars + at, m_chars.data() + span.start, span.length);
                    at += span.length;
                }
            }
            std::memcpy(packed.m_block.get(), ends.data(), offsetsSize);
            return packed;
        }

    private:
        struct Span
        {
            uint32_t start = 0;
            uint32_t length = 0;
            bool present = false;
            bool written = false;

            Span() = default;
            Span(uint32_t s, uint32_t l, bool p) : start(s), length(l), present(p), written(true) {}
        };
        std::string m_chars;
        std::array<Span, N> m_spans{};
    };

    PackedTexts() = default;
    PackedTexts(PackedTexts &&) noexcept = default;
    PackedTexts &operator=(PackedTexts &&) noexcept = default;
    PackedTexts(const PackedTexts &other)
    {
        if (other.m_block) {
            const std::size_t size = offsetsSize + other.end(N - 1);
            m_block.reset(new char[size]);
            std::memcpy(m_block.get(), other.m_block.get(), size);
        }
    }
    PackedTexts &operator=(const PackedTexts &other)
    {
        if (this != &other)
            *this = PackedTexts(other);
        return *this;
    }

    // The field's text; "" when absent.
    [[nodiscard]] std::string_view text(std::size_t field) const
    {
        if (!m_block)
            return {};
        const uint32_t start = field == 0 ? 0 : end(field - 1);
        return {m_block.get() + offsetsSize + start, end(field) - start};
    }

    [[nodiscard]] bool has(std::size_t field) const
    {
        return m_block && (offset(field) & absentBit) == 0;
    }

    [[nodiscard]] std::optional<std::string_view> optionalText(std::size_t field) const
    {
        if (!has(field))
            return std::nullopt;
        return text(field);
    }

    // Heap bytes held, for memory accounting.
    [[nodiscard]] std::size_t heapBytes() const { return m_block ? offsetsSize + end(N - 1) : 0; }

private:
    [[nodiscard]] uint32_t offset(std::size_t field) const
    {
        uint32_t value;
        std::memcpy(&value, m_block.get() + field * sizeof(uint32_t), sizeof value);
        return value;
    }
    [[nodiscard]] uint32_t end(std::size_t field) const { return offset(field) & ~absentBit; }

    std::unique_ptr<char[]> m_block;
};
