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
// records, with each row's whole record at hand and the lower-cased names the
// searches of the screens look in (see SearchFilter). A list of its own
// resets, as views then lay out only the cells in sight; a list that changes
// in place removes and inserts rows, so that views keep their current cell.
class RecordListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const final;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const final;

    // The whole record of a row; an empty handle for a row out of range.
    Q_INVOKABLE RecordHandle record(int row) const;

    // The rows whose searched text (the name), in lower case, contains the
    // lower-cased needle, ascending. Folds the list's names at the first ask.
    [[nodiscard]] std::vector<int> matchingRows(std::string_view needle);
    [[nodiscard]] bool rowMatches(int row, std::string_view needle) const;

signals:
    void countChanged();

protected:
    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] virtual int sourceCount() const = 0;
    [[nodiscard]] virtual QVariant sourceData(int row, int role) const = 0;
    [[nodiscard]] virtual RecordHandle sourceRecord(int row) const = 0;
    [[nodiscard]] virtual QString searchedText(int row) const = 0;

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

    // The lower-cased searched text of every row, made at the list's first
    // search and kept until the list changes.
    bool m_isFolded = false;
    FoldedNames m_folded;
};
