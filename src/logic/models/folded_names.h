#pragma once

#include <QString>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The lower-cased names of one list, kept once for the list in one block of
// UTF-8 bytes, and the search over them: every row whose name contains a text.
class FoldedNames
{
public:
    [[nodiscard]] static std::string fold(const QString &name);

    void clear();
    void reserve(std::size_t rows, std::size_t bytes);
    void append(const QString &name);
    void prepend(const QString &name);
    // Drops rows first..last.
    void erase(int first, int last);

    [[nodiscard]] int count() const { return int(m_ends.size()); }
    [[nodiscard]] std::string_view name(int row) const;
    [[nodiscard]] std::string_view bytes() const { return m_bytes; }
    [[nodiscard]] const std::vector<std::uint32_t> &ends() const { return m_ends; }

    // The rows whose name contains the folded text, ascending. The whole block
    // is searched at once, sixteen bytes a step: a hit that runs past its
    // row's end is passed over.
    [[nodiscard]] std::vector<int> matching(std::string_view folded) const;

private:
    [[nodiscard]] std::size_t begin(std::size_t row) const { return row ? m_ends[row - 1] : 0; }

    std::string m_bytes;
    // Where each row's name ends in m_bytes.
    std::vector<std::uint32_t> m_ends;
};
