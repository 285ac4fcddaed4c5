/*
 * Serves rows to the views from the list a subclass holds, and carries changes of that list to
 * them either as a reset or as row removals and one insertion. Lower-cased names are built at the
 * first search, then kept in step during row changes and dropped on a reset. Storage and names are
 * changed between the begin and end calls of the model, since listeners such as a search filter
 * read both as soon as the end signal arrives.
 */
#include "logic/models/record_list_model.h"

#include "helpers/helpers.h"

#include <algorithm>
#include <utility>

namespace {

// Ascending positions as runs of neighbours (first, last).
std::vector<std::pair<int, int>> runsOf(const std::vector<int> &positions)
{
    // Positions 1, 2, 5 become (1, 2) and (5, 5), so neighbours leave in one removal.
    std::vector<std::pair<int, int>> runs;
    for (const int position : positions) {
        if (!runs.empty() && runs.back().second + 1 == position)
            runs.back().second = position;
        else
            runs.emplace_back(position, position);
    }
    return runs;
}

} // namespace

QString displayText(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

QString displayText(std::optional<std::string_view> utf8)
{
    return utf8 ? displayText(*utf8) : QString();
}

QString displayText(std::string_view utf8, std::size_t maxBytes)
{
    // A shorter prefix means that something was cut, and that alone adds the ellipsis.
    const std::string_view shown = utf8Prefix(utf8, maxBytes);
    return shown.size() == utf8.size() ? displayText(shown) : displayText(shown) + QChar(0x2026);
}

QString displayText(std::optional<std::string_view> utf8, std::size_t maxBytes)
{
    return utf8 ? displayText(*utf8, maxBytes) : QString();
}

int RecordListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : sourceCount();
}

QVariant RecordListModel::data(const QModelIndex &index, int role) const
{
    Q_ASSERT(checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid));
    return sourceData(index.row(), role);
}

RecordHandle RecordListModel::record(int row) const
{
    // QML can call this with any number, while sourceRecord() expects a row that exists.
    if (row < 0 || row >= rowCount())
        return {};
    return sourceRecord(row);
}

std::vector<int> RecordListModel::matchingRows(std::string_view needle)
{
    if (!m_isFolded) {
        const int count = sourceCount();
        m_folded.clear();
        // The 24 bytes a row are just room set aside; longer names make the block grow.
        m_folded.reserve(std::size_t(count), std::size_t(count) * 24);
        for (int row = 0; row < count; ++row)
            m_folded.append(searchedText(row));
        m_isFolded = true;
    }
    return m_folded.matching(needle);
}

bool RecordListModel::rowMatches(int row, std::string_view needle) const
{
    // This method is const and does not build the names of the whole list: without them it folds
    // the one row asked for.
    if (m_isFolded)
        return m_folded.name(row).find(needle) != std::string_view::npos;
    return FoldedNames::fold(searchedText(row)).find(needle) != std::string::npos;
}

void RecordListModel::resetList(const std::function<void()> &install)
{
    const int countBefore = rowCount();
    beginResetModel();
    install();
    // Dropped before endResetModel(), because a filter searches again on that signal and would
    // otherwise match the names of the old list.
    m_isFolded = false;
    m_folded.clear();
    endResetModel();
    if (rowCount() != countBefore)
        emit countChanged();
}

void RecordListModel::followList(int nextCount, const std::function<bool(int, int)> &same,
                                 const std::function<QString(int)> &nextSearchedText,
                                 const std::function<void(int, int)> &eraseRows,
                                 const std::function<void()> &install)
{
    std::vector<int> removed;
    int front = 0;
    // Pure removal is tried first, then one new row in front. From A B C to C A B the first try
    // fails; the second finds A and B in order and marks the old C as removed, so C leaves row 2
    // and comes in at row 0.
    if (!keepsOrder(nextCount, front, same, removed)) {
        front = 1;
        if (!keepsOrder(nextCount, front, same, removed)) {
            resetList(install);
            return;
        }
    }
    const int countBefore = rowCount();
    // From the back, so that the rows still to go keep their numbers.
    const std::vector<std::pair<int, int>> runs = runsOf(removed);
    for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
        beginRemoveRows({}, run->first, run->second);
        if (m_isFolded)
            m_folded.erase(run->first, run->second);
        eraseRows(run->first, run->second);
        endRemoveRows();
    }
    if (front == 1) {
        beginInsertRows({}, 0, 0);
        // The name is read before install(), which may move the next list away, as followRecords()
        // does.
        if (m_isFolded)
            m_folded.prepend(nextSearchedText(0));
        install();
        endInsertRows();
    } else {
        // The remaining rows were matched by same(), so the storage is swapped without a row
        // signal.
        install();
    }
    if (rowCount() != countBefore)
        emit countChanged();
}

bool RecordListModel::keepsOrder(int nextCount, int front,
                                 const std::function<bool(int, int)> &same,
                                 std::vector<int> &removed) const
{
    removed.clear();
    const int count = sourceCount();
    // The next list cannot hold more old rows than are shown. An empty one fails with front 1, but
    // with front 0 it passes and removes all rows.
    if (nextCount < front || nextCount - front > count)
        return false;
    int next = front;
    for (int row = 0; row < count; ++row) {
        // Each shown row is held against the next row still awaited. Once all are found, the first
        // test keeps same() from reading past the end and the remaining rows count as removed.
        if (next < nextCount && same(row, next))
            ++next;
        else
            removed.push_back(row);
    }
    return next == nextCount;
}
