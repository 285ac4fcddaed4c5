/*
 * Gives the views the entries of a continue-watching list by role, and follows a new version of
 * the list by comparing entries role by role. One function reads the fields for both display and
 * comparison, so entries count as the same row when the views would show them alike.
 */
#include "logic/models/watching_list_model.h"

#include "helpers/helpers.h"

namespace {

QVariant field(const WatchingModel &entry, int role)
{
    switch (role) {
    case WatchingListModel::TitleRole:
        return displayText(entry.title(), kShownLineBytes);
    case WatchingListModel::ImageRole:
        return displayText(entry.image());
    case WatchingListModel::SliderValueRole:
        return entry.sliderValue();
    case WatchingListModel::DurationStrmRole:
        return entry.durationStrm();
    case WatchingListModel::StreamRole:
        return displayText(entry.stream());
    case WatchingListModel::StreamIdRole:
        return displayText(entry.streamId());
    default:
        return {};
    }
}

bool showAlike(const WatchingModel &shown, const WatchingModel &next)
{
    // Walks the roles as consecutive numbers, so a role added to the enum outside this range would
    // not be compared.
    for (int role = WatchingListModel::TitleRole; role <= WatchingListModel::StreamIdRole; ++role)
        if (field(shown, role) != field(next, role))
            return false;
    return true;
}

} // namespace

// The list must not be null, as its size is read at once. An entry whose slider value changed no
// longer matches its old row: when it also moves to the front, the old row is removed and a new
// one inserted; changed in the middle, it leads to a reset.
void WatchingListModel::follow(List entries)
{
    followRecords(m_entries, std::move(entries), showAlike,
                  [](const WatchingModel &entry) { return displayText(entry.title()); });
}

QHash<int, QByteArray> WatchingListModel::roleNames() const
{
    static const QHash<int, QByteArray> names{{TitleRole, "title"},
                                              {ImageRole, "image"},
                                              {SliderValueRole, "sliderValue"},
                                              {DurationStrmRole, "durationStrm"},
                                              {StreamRole, "stream"},
                                              {StreamIdRole, "streamId"}};
    return names;
}

int WatchingListModel::sourceCount() const
{
    // Needs no null check before the first follow(), because m_entries starts as an empty list.
    return int(m_entries->size());
}

QVariant WatchingListModel::sourceData(int sourceRow, int role) const
{
    return field(at(sourceRow), role);
}

RecordHandle WatchingListModel::sourceRecord(int sourceRow) const
{
    // The handle gets its own copy of the entry, so it stays usable after the list is replaced.
    return RecordHandle(at(sourceRow));
}

QString WatchingListModel::searchedText(int sourceRow) const
{
    // The whole title is searched, including text beyond the cut made for TitleRole.
    return displayText(at(sourceRow).title());
}
