#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QList>
#include <QVariant>

#include <vector>

// The rows of one list of a state holder, one value per role. A new list is
// applied as the change it most likely is (an entry put in front, entries
// removed, or both) so that views keep their place; anything else resets.
class RecordListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    using Row = std::vector<QVariant>;

    RecordListModel(QList<QByteArray> roles, QObject *parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    void setRows(std::vector<Row> rows);

signals:
    void countChanged();

private:
    // True when rows, after its first `front` rows, is rows of m_rows in
    // order; the unmatched rows of m_rows go to removed.
    [[nodiscard]] bool keepsOrder(const std::vector<Row> &rows, std::size_t front,
                                  std::vector<int> &removed) const;

    QList<QByteArray> m_roles;
    std::vector<Row> m_rows;
};
