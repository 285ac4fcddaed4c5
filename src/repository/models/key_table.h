#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The JSON keys of a record's fields, in field order. Each key is also kept
// in a block of 32 bytes followed by its closing quote, so that a key in the
// answer is matched with one or two vector compares.
template <std::size_t N> class KeyTable
{
public:
    template <class... Keys>
    requires(sizeof...(Keys) == N) constexpr KeyTable(Keys... keys)
        : m_keys{std::string_view(keys)...}
    {
        for (std::size_t field = 0; field < N; ++field) {
            const std::string_view key = m_keys[field];
            for (std::size_t i = 0; i < key.size() && i < blockSize; ++i)
                m_blocks[field].bytes[i] = key[i];
            if (key.size() < blockSize)
                m_blocks[field].bytes[key.size()] = '"';
        }
    }

    [[nodiscard]] constexpr std::string_view operator[](std::size_t field) const
    {
        return m_keys[field];
    }

    // The field whose key the raw key at raw is, trying `first` before the
    // others; nothing for an unknown key or one written with escapes.
    [[nodiscard]] std::optional<std::size_t> rawFieldOf(const char *raw, std::size_t first) const
    {
        if (first < N && isRawKey(first, raw))
            return first;
        for (std::size_t field = 0; field < N; ++field)
            if (isRawKey(field, raw))
                return field;
        return std::nullopt;
    }

private:
    static constexpr std::size_t blockSize = 32;

    // True when the key at raw (just after its opening quote, inside the
    // parser's padded input) is the field's key as written, without escapes.
    [[nodiscard]] bool isRawKey(std::size_t field, const char *raw) const
    {
        const std::string_view key = m_keys[field];
#if defined(__SSE2__)
        if (key.size() < blockSize) {
            const char *block = m_blocks[field].bytes.data();
            auto equal = uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(load(raw), load(block))));
            if (key.size() >= 16)
                equal |=
                    uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(load(raw + 16), load(block + 16))))
                    << 16;
            const uint32_t wanted = (uint32_t(2) << key.size()) - 1; // the key and its quote
            return (equal & wanted) == wanted;
        }
#endif
        if (raw[key.size()] != '"')
            return false;
        for (std::size_t i = 0; i < key.size(); ++i)
            if (raw[i] != key[i])
                return false;
        return true;
    }

#if defined(__SSE2__)
    static __m128i load(const char *bytes)
    {
        return _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes));
    }
#endif

    struct alignas(16) Block
    {
        std::array<char, blockSize> bytes{};
    };

    std::array<std::string_view, N> m_keys;
    std::array<Block, N> m_blocks{};
};

template <std::size_t N>
[[nodiscard]] constexpr std::optional<std::size_t> fieldOf(const KeyTable<N> &keys,
                                                           std::string_view key)
{
    for (std::size_t field = 0; field < N; ++field)
        if (keys[field] == key)
            return field;
    return std::nullopt;
}
