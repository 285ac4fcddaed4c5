#pragma once

#include "logic/models/record_handle.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QString>

#include <string>
#include <utility>
#include <vector>

class RecordListModel;

// One screen's view of a shared list: the rows whose name contains the
// screen's search text. Each screen owns its own, so a search never reaches
// another screen's list. A change of the search resets, as a list of its own
// does: a view then lays out only the cells in sight, where rows inserted
// above its first cell make a GridView build a cell for each of them. Rows
// the list removes or puts in front are followed as such.
class SearchFilter : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(RecordListModel *source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
    // "" shows every row. Kept in lower case.
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY searchChanged)

public:
    explicit SearchFilter(QObject *parent = nullptr);

    [[nodiscard]] RecordListModel *source() const { return m_source; }
    void setSource(RecordListModel *source);
    [[nodiscard]] QString search() const { return m_search; }
    void setSearch(const QString &search);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // The whole record of a shown row; an empty handle for a row not shown.
    Q_INVOKABLE RecordHandle record(int row) const;
    // The row of the list that a shown row stands for.
    [[nodiscard]] int sourceRow(int row) const;
    // The shown row of a row of the list; -1 where it is not shown.
    [[nodiscard]] int shownRow(int sourceRow) const;

signals:
    void sourceChanged();
    void countChanged();
    void searchChanged();

private:
    [[nodiscard]] bool narrowed() const { return !m_search.isEmpty(); }
    // Starts the views afresh on what the list and the search show now.
    void refilter(int countBefore);

    void beforeRemoval(int first, int last);
    void afterRemoval(int first, int last);
    void beforeInsertion(int first, int last);
    void afterInsertion(int first, int last);

    QPointer<RecordListModel> m_source;
    QString m_search;
    std::string m_needle;
    // While narrowed: the rows of the list shown, ascending.
    std::vector<int> m_shown;
    // The shown rows that a removal under way takes away.
    std::pair<int, int> m_leaving{-1, -1};
    int m_countBeforeReset = 0;
};
