/*
 * Shows one of three kinds of channel list, or none, through one set of roles. m_rows is a variant
 * of shared lists; visitRow finds the kind it holds and passes the row's record to a generic
 * visitor, and role values, record handles and search texts are all fetched that way. show and
 * clear replace everything in a reset, while follow hands a new list of the same kind to
 * followRecords along with a way to compare records.
 */
#include "logic/models/channel_list_model.h"

#include "helpers/helpers.h"

namespace {

using Role = ChannelListModel::Role;

// The value of one role; the records share some keys, and a key a section
// lacks reads as empty. Texts a view lays out are cut; ids and addresses stay
// whole.
template <class Record> QVariant field(const Record &channel, int role)
{
    switch (role) {
    case Role::NumRole:
        return displayText(channel.num(), kShownLineBytes);
    case Role::NameRole:
        return displayText(channel.name(), kShownLineBytes);
    case Role::CategoryIdRole:
        return displayText(channel.category_id());
    case Role::StreamIdRole:
        // Decided at compile time for each record type: without a stream_id() the return is left
        // out, and the break leads to the empty text at the end.
        if constexpr (requires { channel.stream_id(); })
            return displayText(channel.stream_id());
        break;
    case Role::StreamIconRole:
        if constexpr (requires { channel.stream_icon(); })
            return displayText(channel.stream_icon());
        break;
    case Role::SeriesIdRole:
        if constexpr (requires { channel.series_id(); })
            return displayText(channel.series_id());
        break;
    case Role::CoverRole:
        if constexpr (requires { channel.cover(); })
            return displayText(channel.cover());
        break;
    case Role::RatingRole:
        if constexpr (requires { channel.rating(); })
            return displayText(channel.rating());
        break;
    case Role::ContainerExtensionRole:
        if constexpr (requires { channel.container_extension(); })
            return displayText(channel.container_extension());
        break;
    case Role::PlotRole:
        if constexpr (requires { channel.plot(); })
            return displayText(channel.plot(), kShownParagraphBytes);
        break;
    default:
        return {};
    }
    // A role the record has no value for ends here as an empty text, unlike an unknown role, which
    // gives an invalid QVariant.
    return QString();
}

// Two records that show alike in every role are one row to a view.
template <class Record> bool showAlike(const Record &shown, const Record &next)
{
    // Compares the role values and not the records, so plots that differ only beyond the cut can
    // count as alike. A role numbered outside NumRole to PlotRole would not be compared.
    for (int role = Role::NumRole; role <= Role::PlotRole; ++role)
        if (field(shown, role) != field(next, role))
            return false;
    return true;
}

} // namespace

// std::visit needs one return type for all kinds of list. It is taken from the visitor's answer
// for a ChannelLive, so a visitor has to return the same type for movies and series as well.
template <class Visit> auto ChannelListModel::visitRow(int sourceRow, Visit visit) const
{
    return std::visit(
        [&](const auto &list) {
            using Result = decltype(visit(std::declval<const ChannelLive &>()));
            // While nothing is shown there is no row to ask for.
            if constexpr (std::is_same_v<std::decay_t<decltype(list)>, std::monostate>) {
                // A default value of the visitor's type, for example an invalid QVariant or false.
                return Result();
            } else {
                // The index is not checked here: sourceRow must lie from 0 to below sourceCount().
                return visit((*list)[std::size_t(sourceRow)]);
            }
        },
        m_rows);
}

template <class Record> void ChannelListModel::show(List<Record> list)
{
    resetList([&] { m_rows = std::move(list); });
}

void ChannelListModel::clear()
{
    resetList([this] { m_rows = std::monostate(); });
}

template <class Record> void ChannelListModel::follow(List<Record> list)
{
    // An empty list of another kind is an empty list of this one.
    if (!std::holds_alternative<List<Record>>(m_rows) && sourceCount() == 0)
        m_rows = List<Record>(std::make_shared<const std::vector<Record>>());
    // The kind could be switched above without a reset because no row came or went. Null here
    // means that rows of another kind are on show, for example movies when a list of series
    // arrives, and those need a full reset.
    auto *shown = std::get_if<List<Record>>(&m_rows);
    if (!shown) {
        show(std::move(list));
        return;
    }
    // The name is passed uncut, the same text that searchedText gives for a row.
    followRecords(*shown, std::move(list), showAlike<Record>,
                  [](const Record &record) { return displayText(record.name()); });
}

// The bodies of show and follow are in this source file, so each record type used elsewhere has to
// be instantiated here; without its line, callers would compile but fail to link.
template void ChannelListModel::show(List<ChannelLive>);
template void ChannelListModel::show(List<ChannelMovie>);
template void ChannelListModel::show(List<ChannelSerie>);
template void ChannelListModel::follow(List<ChannelLive>);
template void ChannelListModel::follow(List<ChannelMovie>);
template void ChannelListModel::follow(List<ChannelSerie>);

QHash<int, QByteArray> ChannelListModel::roleNames() const
{
    static const QHash<int, QByteArray> names{{NumRole, "num"},
                                              {NameRole, "name"},
                                              {StreamIdRole, "stream_id"},
                                              {StreamIconRole, "stream_icon"},
                                              {SeriesIdRole, "series_id"},
                                              {CoverRole, "cover"},
                                              {CategoryIdRole, "category_id"},
                                              {RatingRole, "rating"},
                                              {ContainerExtensionRole, "container_extension"},
                                              {PlotRole, "plot"}};
    return names;
}

int ChannelListModel::sourceCount() const
{
    return std::visit(
        [](const auto &list) -> int {
            // std::monostate holds no list to measure, so this branch must be chosen at compile
            // time.
            if constexpr (std::is_same_v<std::decay_t<decltype(list)>, std::monostate>)
                return 0;
            else
                return int(list->size());
        },
        m_rows);
}

QVariant ChannelListModel::sourceData(int sourceRow, int role) const
{
    return visitRow(sourceRow, [role](const auto &record) { return field(record, role); });
}

RecordHandle ChannelListModel::sourceRecord(int sourceRow) const
{
    return visitRow(sourceRow, [](const auto &record) { return RecordHandle(record); });
}

QString ChannelListModel::searchedText(int sourceRow) const
{
    return visitRow(sourceRow, [](const auto &record) { return displayText(record.name()); });
}

int ChannelListModel::rowOfStream(const QString &streamId) const
{
    // Converted once before the loop, as UTF-8, to be compared with the id of each record.
    const std::string id = streamId.toStdString();
    for (int row = 0; row < rowCount(); ++row) {
        // A kind of record without stream_id() answers false for every row, so the search ends
        // with -1.
        const bool same = visitRow(row, [&id](const auto &record) {
            if constexpr (requires { record.stream_id(); })
                return record.stream_id() == id;
            else
                return false;
        });
        if (same)
            return row;
    }
    return -1;
}
