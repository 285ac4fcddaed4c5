/*
 * Keeps the lower-cased names of a list end to end in one byte string, with a second array holding
 * the offset where each name ends. Appending, prepending and erasing change both together, because
 * a row's start is read from the end of the row before it. The search scans the joined bytes
 * without regard to rows and then uses the ends to turn each hit into a row number.
 */
#include "logic/models/folded_names.h"

#include <bit>
#include <cstring>

#include <emmintrin.h>

std::string FoldedNames::fold(const QString &name)
{
    return name.toLower().toStdString();
}

void FoldedNames::clear()
{
    m_bytes.clear();
    m_ends.clear();
}

void FoldedNames::reserve(std::size_t rows, std::size_t bytes)
{
    m_ends.reserve(rows);
    m_bytes.reserve(bytes);
}

void FoldedNames::append(const QString &name)
{
    m_bytes += fold(name);
    m_ends.push_back(std::uint32_t(m_bytes.size()));
}

void FoldedNames::prepend(const QString &name)
{
    const std::string folded = fold(name);
    m_bytes.insert(0, folded);
    // The names already there move back by the new one's length. With ends 3, 5 and a two-byte
    // name in front, they become 5, 7, and the insert below makes 2, 5, 7.
    for (std::uint32_t &end : m_ends)
        end += std::uint32_t(folded.size());
    m_ends.insert(m_ends.begin(), std::uint32_t(folded.size()));
}

void FoldedNames::erase(int first, int last)
{
    // Both offsets are read before anything changes. Erasing row 1 from ends 2, 5, 9 cuts bytes 2
    // to 5, lowers 9 to 6 and leaves 2, 6.
    const std::size_t from = begin(std::size_t(first));
    const std::size_t to = m_ends[std::size_t(last)];
    m_bytes.erase(from, to - from);
    const auto gone = std::uint32_t(to - from);
    for (auto end = m_ends.begin() + last + 1; end != m_ends.end(); ++end)
        *end -= gone;
    m_ends.erase(m_ends.begin() + first, m_ends.begin() + last + 1);
}

std::string_view FoldedNames::name(int row) const
{
    const std::size_t from = begin(std::size_t(row));
    return std::string_view(m_bytes).substr(from, m_ends[std::size_t(row)] - from);
}

std::vector<int> FoldedNames::matching(std::string_view folded) const
{
    std::vector<int> rows;
    if (folded.empty()) {
        rows.resize(m_ends.size());
        for (std::size_t row = 0; row < rows.size(); ++row)
            rows[row] = int(row);
        return rows;
    }
    const char *const base = m_bytes.data();
    const std::size_t size = m_bytes.size();
    const std::size_t length = folded.size();
    // Without this, size - length below would wrap around, as both are unsigned.
    if (length > size)
        return rows;
    // Hits come in ascending order, so this row moves forward across calls and never has to go
    // back.
    std::size_t row = 0;
    // First and last bytes agree at `at`: the row counts once, when the whole
    // text is there and ends inside it.
    const auto hit = [&](std::size_t at) {
        // A text of one or two bytes is already fully compared by its first and last byte.
        if (length > 2 && std::memcmp(base + at + 1, folded.data() + 1, length - 2) != 0)
            return;
        // Rows are short, so stepping beats a binary search.
        while (m_ends[row] <= at)
            ++row;
        // In "ab" and "cd", stored as "abcd" with ends 2 and 4, "bc" is found at 1 but would end
        // at 3, past 2, so it is dropped.
        if (at + length <= m_ends[row] && (rows.empty() || rows.back() != int(row)))
            rows.push_back(int(row));
    };
    // Sixteen places at a time: where the text's first and last bytes both
    // are, the rest is compared.
    const __m128i first = _mm_set1_epi8(folded.front());
    const __m128i last = _mm_set1_epi8(folded.back());
    const std::size_t lastPlace = size - length;
    std::size_t at = 0;
    // The bound keeps the second load inside the block. With 40 bytes and a text of 5, lastPlace
    // is 35: blocks start at 0 and 16, and places 32 to 35 go to the loop after this one.
    for (; at + 16 <= lastPlace + 1; at += 16) {
        const __m128i firsts = _mm_loadu_si128(reinterpret_cast<const __m128i *>(base + at));
        const __m128i lasts =
            _mm_loadu_si128(reinterpret_cast<const __m128i *>(base + at + length - 1));
        auto mask = unsigned(_mm_movemask_epi8(
            _mm_and_si128(_mm_cmpeq_epi8(firsts, first), _mm_cmpeq_epi8(lasts, last))));
        while (mask) {
            hit(at + std::size_t(std::countr_zero(mask)));
            // Clears the lowest set bit, so the places are taken from left to right.
            mask &= mask - 1;
        }
    }
    for (; at <= lastPlace; ++at)
        if (base[at] == folded.front() && base[at + length - 1] == folded.back())
            hit(at);
    return rows;
}
