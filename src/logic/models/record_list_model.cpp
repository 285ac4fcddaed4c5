#include "logic/models/record_list_model.h"

#include "helpers/helpers.h"

#include <algorithm>
#include <utility>

namespace {

// Ascending positions as runs of neighbours (first, last).
std::vector<std::pair<int, int>> runsOf(const std::vector<int> &positions)
{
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
    const std::string_view shown = utf8Prefix(utf8, maxBytes);
    return shown.size() == utf8.size() ? displayText(shown) : displayText(shown) + QChar(0x2026);
}

QString displayText(std::optional<std::string_view> utf8, std::size_t maxBytes)
{
    return utf8 ? displayText(*utf8, maxBytes) : QString();
}

int RecordListModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return m_narrowed ? int(m_shown.size()) : sourceCount();
}

QVariant RecordListModel::data(const QModelIndex &index, int role) const
{
    Q_ASSERT(checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid));
    return sourceData(sourceRow(index.row()), role);
}

int RecordListModel::sourceRow(int row) const
{
    return m_narrowed ? m_shown[std::size_t(row)] : row;
}

RecordHandle RecordListModel::record(int row) const
{
    if (row < 0 || row >= rowCount())
        return {};
    return sourceRecord(sourceRow(row));
}

void RecordListModel::setSearch(const QString &search)
{
    const QString lower = search.toLower();
    if (lower == m_search)
        return;
    const int countBefore = rowCount();
    m_search = lower;
    m_needle = lower.toStdString();
    std::vector<int> shown = m_search.isEmpty() ? std::vector<int>() : matchingRows();
    beginResetModel();
    m_narrowed = !m_search.isEmpty();
    m_shown = std::move(shown);
    endResetModel();
    emit searchChanged();
    if (rowCount() != countBefore)
        emit countChanged();
}

void RecordListModel::resetList(const std::function<void()> &install)
{
    const int countBefore = rowCount();
    beginResetModel();
    install();
    m_isFolded = false;
    m_folded.clear();
    if (m_narrowed)
        m_shown = matchingRows();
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
    for (auto run = runs.rbegin(); run != runs.rend(); ++run)
        removeSourceRows(run->first, run->second, eraseRows);
    if (front == 1)
        insertFrontRow(nextSearchedText(0), install);
    else
        install();
    if (rowCount() != countBefore)
        emit countChanged();
}

bool RecordListModel::keepsOrder(int nextCount, int front,
                                 const std::function<bool(int, int)> &same,
                                 std::vector<int> &removed) const
{
    removed.clear();
    const int count = sourceCount();
    if (nextCount < front || nextCount - front > count)
        return false;
    int next = front;
    for (int row = 0; row < count; ++row) {
        if (next < nextCount && same(row, next))
            ++next;
        else
            removed.push_back(row);
    }
    return next == nextCount;
}

void RecordListModel::removeSourceRows(int first, int last,
                                       const std::function<void(int, int)> &eraseRows)
{
    if (m_isFolded)
        m_folded.erase(first, last);
    if (!m_narrowed) {
        beginRemoveRows({}, first, last);
        eraseRows(first, last);
        endRemoveRows();
        return;
    }
    const auto begin = std::lower_bound(m_shown.begin(), m_shown.end(), first);
    const auto end = std::upper_bound(begin, m_shown.end(), last);
    const bool shown = begin != end;
    if (shown)
        beginRemoveRows({}, int(begin - m_shown.begin()), int(end - m_shown.begin()) - 1);
    eraseRows(first, last);
    const int count = last - first + 1;
    for (auto after = m_shown.erase(begin, end); after != m_shown.end(); ++after)
        *after -= count;
    if (shown)
        endRemoveRows();
}

void RecordListModel::insertFrontRow(const QString &searchedText,
                                     const std::function<void()> &install)
{
    if (m_isFolded)
        m_folded.prepend(searchedText);
    if (!m_narrowed) {
        beginInsertRows({}, 0, 0);
        install();
        endInsertRows();
        return;
    }
    const bool shown = FoldedNames::fold(searchedText).find(m_needle) != std::string::npos;
    if (shown)
        beginInsertRows({}, 0, 0);
    install();
    for (int &row : m_shown)
        ++row;
    if (shown) {
        m_shown.insert(m_shown.begin(), 0);
        endInsertRows();
    }
}

std::vector<int> RecordListModel::matchingRows()
{
    if (!m_isFolded) {
        const int count = sourceCount();
        m_folded.clear();
        m_folded.reserve(std::size_t(count), std::size_t(count) * 24);
        for (int row = 0; row < count; ++row)
            m_folded.append(searchedText(row));
        m_isFolded = true;
    }
    return m_folded.matching(m_needle);
}
