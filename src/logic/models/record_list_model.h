#pragma once

#include "logic/models/folded_names.h"
#include "logic/models/record_handle.h"

#include <QAbstractListModel>
#include <QString>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A record's text as the views show it; an absent text is empty.
[[nodiscard]] QString displayText(std::string_view utf8);
[[nodiscard]] QString displayText(std::optional<std::string_view> utf8);
// The same, cut to the whole characters of its first maxBytes bytes (see
// kShownLineBytes); a text that was cut ends with "…".
[[nodiscard]] QString displayText(std::string_view utf8, std::size_t maxBytes);
[[nodiscard]] QString displayText(std::optional<std::string_view> utf8, std::size_t maxBytes);

// What the list models of the state holders share: the rows of one list of
// records, narrowed by a search text, with each row's whole record at hand.
// A change of the search resets, as a list of its own does: a view then lays
// out only the cells in sight, where rows inserted above its first cell make a
// GridView build a cell for each of them. A list that changes in place
// removes and inserts rows, so that views keep their current cell.
class RecordListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)
    // Shows only the rows whose searched text (the name), in lower case,
    // contains it; "" shows every row. Kept in lower case.
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY searchChanged)

public:
    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const final;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const final;

    [[nodiscard]] QString search() const { return m_search; }
    void setSearch(const QString &search);

    // The whole record of a shown row; an empty handle for a row not shown.
    Q_INVOKABLE RecordHandle record(int row) const;
    // The row of the list that a shown row stands for.
    [[nodiscard]] int sourceRow(int row) const;

signals:
    void countChanged();
    void searchChanged();

protected:
    using QAbstractListModel::QAbstractListModel;

    // The list under the search.
    [[nodiscard]] virtual int sourceCount() const = 0;
    [[nodiscard]] virtual QVariant sourceData(int sourceRow, int role) const = 0;
    [[nodiscard]] virtual RecordHandle sourceRecord(int sourceRow) const = 0;
    [[nodiscard]] virtual QString searchedText(int sourceRow) const = 0;

    // install() puts a list of its own in place of the shown one.
    void resetList(const std::function<void()> &install);

    // Follows a list that changed in place, as the change it most likely is:
    // rows removed and at most one row put in front (same(row, nextRow) tells
    // a row of the shown list and one of the next list apart). eraseRows(first,
    // last) drops rows of the shown list; install() then puts the next list in
    // place, which holds the same rows but for its first one when that is new.
    // Any other change resets.
    void followList(int nextCount, const std::function<bool(int row, int nextRow)> &same,
                    const std::function<QString(int nextRow)> &nextSearchedText,
                    const std::function<void(int first, int last)> &eraseRows,
                    const std::function<void()> &install);

    // followList for a list of records kept as an immutable vector in the
    // slot `shown`; same(record, nextRecord) and searched(nextRecord) as there.
    template <class Record, class Same, class Searched>
    void followRecords(std::shared_ptr<const std::vector<Record>> &shown,
                       std::shared_ptr<const std::vector<Record>> next, Same same,
                       Searched searched)
    {
        followList(
            int(next->size()),
            [&](int row, int nextRow) {
                return same((*shown)[std::size_t(row)], (*next)[std::size_t(nextRow)]);
            },
            [&](int nextRow) { return searched((*next)[std::size_t(nextRow)]); },
            [&](int first, int last) {
                auto rest = std::make_shared<std::vector<Record>>(*shown);
                rest->erase(rest->begin() + first, rest->begin() + last + 1);
                shown = std::move(rest);
            },
            [&] { shown = std::move(next); });
    }

private:
    // True when the rows of the next list, after its first `front` rows, are
    // rows of the shown list in order; the others go to removed.
    [[nodiscard]] bool keepsOrder(int nextCount, int front,
                                  const std::function<bool(int, int)> &same,
                                  std::vector<int> &removed) const;
    void removeSourceRows(int first, int last,
                          const std::function<void(int first, int last)> &eraseRows);
    void insertFrontRow(const QString &searchedText, const std::function<void()> &install);

    // The source rows that match the search; folds the list's names first
    // when this list has not been searched yet.
    [[nodiscard]] std::vector<int> matchingRows();

    QString m_search;
    std::string m_needle;
    // While a search is set: the source rows shown, ascending.
    bool m_narrowed = false;
    std::vector<int> m_shown;
    // The lower-cased searched text of every source row, made at the list's
    // first search and kept until the list changes.
    bool m_isFolded = false;
    FoldedNames m_folded;
};
