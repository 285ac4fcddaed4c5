/*
 * Shows a source list through a search text without copying records. With an empty search the row
 * numbers pass straight through; otherwise m_shown maps shown rows to source rows. The source's
 * signals drive the updates: the "about to" signals open a change here and the later ones finish
 * it, so a change of rows must be worked out against the numbering valid at that moment. A new
 * source or search rebuilds the mapping in a reset.
 */
#include "logic/models/search_filter.h"

#include "logic/models/record_list_model.h"

#include <algorithm>

SearchFilter::SearchFilter(QObject *parent) : QAbstractListModel(parent) {}

void SearchFilter::setSource(RecordListModel *source)
{
    if (m_source == source)
        return;
    const int countBefore = rowCount();
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (m_source) {
        connect(m_source, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
            // Taken now because an unnarrowed count comes straight from the source, which has its
            // new list by the time modelReset arrives.
            m_countBeforeReset = rowCount();
            beginResetModel();
        });
        connect(m_source, &QAbstractItemModel::modelReset, this, [this] {
            // The new matches can be gathered only after the source has its new list, and must be
            // in place before endResetModel() lets views read.
            if (narrowed())
                m_shown = m_source->matchingRows(m_needle);
            endResetModel();
            if (rowCount() != m_countBeforeReset)
                emit countChanged();
        });
        connect(m_source, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                [this](const QModelIndex &, int first, int last) { beforeRemoval(first, last); });
        connect(m_source, &QAbstractItemModel::rowsRemoved, this,
                [this](const QModelIndex &, int first, int last) { afterRemoval(first, last); });
        connect(m_source, &QAbstractItemModel::rowsAboutToBeInserted, this,
                [this](const QModelIndex &, int first, int last) { beforeInsertion(first, last); });
        connect(m_source, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex &, int first, int last) { afterInsertion(first, last); });
    }
    refilter(countBefore);
    emit sourceChanged();
}

void SearchFilter::setSearch(const QString &search)
{
    const QString lower = search.toLower();
    if (lower == m_search)
        return;
    // Counted before m_search changes, as rowCount() depends on whether there is a search.
    const int countBefore = rowCount();
    m_search = lower;
    m_needle = lower.toStdString();
    refilter(countBefore);
    emit searchChanged();
}

void SearchFilter::refilter(int countBefore)
{
    // Stays empty without a search, where m_shown is not consulted.
    std::vector<int> shown =
        m_source && narrowed() ? m_source->matchingRows(m_needle) : std::vector<int>();
    beginResetModel();
    m_shown = std::move(shown);
    endResetModel();
    if (rowCount() != countBefore)
        emit countChanged();
}

int SearchFilter::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !m_source)
        return 0;
    return narrowed() ? int(m_shown.size()) : m_source->rowCount();
}

QVariant SearchFilter::data(const QModelIndex &index, int role) const
{
    Q_ASSERT(checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid));
    return m_source->data(m_source->index(sourceRow(index.row())), role);
}

QHash<int, QByteArray> SearchFilter::roleNames() const
{
    return m_source ? m_source->roleNames() : QHash<int, QByteArray>();
}

RecordHandle SearchFilter::record(int row) const
{
    // The check comes first because sourceRow() indexes m_shown without one.
    if (row < 0 || row >= rowCount())
        return {};
    return m_source->record(sourceRow(row));
}

int SearchFilter::sourceRow(int row) const
{
    return narrowed() ? m_shown[std::size_t(row)] : row;
}

int SearchFilter::shownRow(int sourceRow) const
{
    if (!m_source || sourceRow < 0 || sourceRow >= m_source->rowCount())
        return -1;
    if (!narrowed())
        return sourceRow;
    // Relies on m_shown being ascending. With 2, 5, 9 shown, source row 5 gives 1 and source row 6
    // gives -1.
    const auto found = std::lower_bound(m_shown.begin(), m_shown.end(), sourceRow);
    return found != m_shown.end() && *found == sourceRow ? int(found - m_shown.begin()) : -1;
}

void SearchFilter::beforeRemoval(int first, int last)
{
    if (!narrowed()) {
        m_leaving = {first, last};
    } else {
        // Finds the shown rows within the source rows first..last. With 2, 5, 9 shown, removing
        // 4..6 gives {1, 1}; removing 6..8 gives {2, 1}, an empty range, so no removal is
        // announced.
        const auto begin = std::lower_bound(m_shown.begin(), m_shown.end(), first);
        const auto end = std::upper_bound(begin, m_shown.end(), last);
        m_leaving = {int(begin - m_shown.begin()), int(end - m_shown.begin()) - 1};
    }
    if (m_leaving.first <= m_leaving.second)
        beginRemoveRows({}, m_leaving.first, m_leaving.second);
}

void SearchFilter::afterRemoval(int first, int last)
{
    const bool shown = m_leaving.first <= m_leaving.second;
    if (narrowed()) {
        const auto begin = m_shown.begin() + m_leaving.first;
        // Later entries drop by the number of source rows removed, not of shown rows: 2, 5, 9
        // without 4..6 becomes 2, 6. This is needed even when no shown row leaves, since 9 also
        // becomes 6 after removing 6..8.
        const int count = last - first + 1;
        for (auto after = m_shown.erase(begin, begin + (m_leaving.second - m_leaving.first + 1));
             after != m_shown.end(); ++after)
            *after -= count;
    }
    m_leaving = {-1, -1};
    // endRemoveRows() must pair with the begin call, which was made under this same condition.
    if (shown) {
        endRemoveRows();
        emit countChanged();
    }
}

void SearchFilter::beforeInsertion(int first, int last)
{
    // Unnarrowed, the rows come in where the list puts them; narrowed, only
    // once their names can be read.
    if (!narrowed())
        beginInsertRows({}, first, last);
}

void SearchFilter::afterInsertion(int first, int last)
{
    if (!narrowed()) {
        endInsertRows();
        emit countChanged();
        return;
    }
    // Entries at or after the insertion are renumbered first, whether or not a new row matches.
    // With 0, 3 shown and one row put in front, they become 1, 4; if the new row matches, the
    // result is 0, 1, 4.
    const int count = last - first + 1;
    const auto from = std::lower_bound(m_shown.begin(), m_shown.end(), first);
    for (auto row = from; row != m_shown.end(); ++row)
        *row += count;
    std::vector<int> matching;
    for (int row = first; row <= last; ++row) {
        if (m_source->rowMatches(row, m_needle))
            matching.push_back(row);
    }
    if (matching.empty())
        return;
    // The position is turned into an index before the insert, which may reallocate m_shown and
    // invalidate the iterator.
    const int at = int(from - m_shown.begin());
    beginInsertRows({}, at, at + int(matching.size()) - 1);
    m_shown.insert(m_shown.begin() + at, matching.begin(), matching.end());
    endInsertRows();
    emit countChanged();
}
