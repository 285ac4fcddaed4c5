/*
 * Serves rows of values to views and turns a replaced list into small row changes. setRows() asks
 * keepsOrder() whether the new list is the old one with rows removed, then whether it is that
 * behind one new first row; if neither holds, the model resets.
 */
#include "presentation/models/record_list_model.h"

RecordListModel::RecordListModel(QList<QByteArray> roles, QObject *parent)
    : QAbstractListModel(parent), m_roles(std::move(roles))
{}

int RecordListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant RecordListModel::data(const QModelIndex &index, int role) const
{
    // Roles count up from Qt::UserRole, as roleNames() publishes them: UserRole + 1 is column 1.
    const int column = role - Qt::UserRole;
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) ||
        column < 0 || column >= m_roles.size())
        return {};
    // Only the role list bounds the column, so each row must hold a value for every role.
    return m_rows[std::size_t(index.row())][std::size_t(column)];
}

QHash<int, QByteArray> RecordListModel::roleNames() const
{
    QHash<int, QByteArray> names;
    for (int column = 0; column < m_roles.size(); ++column)
        names.insert(Qt::UserRole + column, m_roles[column]);
    return names;
}

bool RecordListModel::keepsOrder(const std::vector<Row> &rows, std::size_t front,
                                 std::vector<int> &removed) const
{
    removed.clear();
    if (rows.size() < front || rows.size() - front > m_rows.size())
        return false;
    // One greedy pass: with A B C D held and X A D given, front 1 matches A, drops rows 1 and 2,
    // matches D and ends at 3, the size of rows.
    std::size_t next = front;
    for (std::size_t old = 0; old < m_rows.size(); ++old) {
        if (next < rows.size() && rows[next] == m_rows[old])
            ++next;
        else
            removed.push_back(int(old));
    }
    return next == rows.size();
}

void RecordListModel::setRows(std::vector<Row> rows)
{
    const int countBefore = rowCount();
    std::vector<int> removed;
    std::size_t front = 0;
    if (!keepsOrder(rows, front, removed)) {
        front = 1;
        if (!keepsOrder(rows, front, removed)) {
            beginResetModel();
            m_rows = std::move(rows);
            endResetModel();
            if (rowCount() != countBefore)
                emit countChanged();
            return;
        }
    }
    // Removed rows from the back, a run of neighbours at a time.
    for (auto last = removed.rbegin(); last != removed.rend();) {
        // Lower indices stay valid this way: removed {1, 2, 5} goes as row 5, then rows 1 to 2.
        auto first = last;
        while (std::next(first) != removed.rend() && *std::next(first) == *first - 1)
            ++first;
        beginRemoveRows({}, *first, *last);
        m_rows.erase(m_rows.begin() + *first, m_rows.begin() + *last + 1);
        endRemoveRows();
        last = std::next(first);
    }
    if (front == 1) {
        beginInsertRows({}, 0, 0);
        m_rows.insert(m_rows.begin(), std::move(rows.front()));
        endInsertRows();
    }
    if (rowCount() != countBefore)
        emit countChanged();
}
