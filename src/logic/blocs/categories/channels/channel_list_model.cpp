/*
 * Presents one of three record vectors through a single set of roles. setRows swaps the vector
 * within a model reset; rowCount and data then visit whichever type is held, and field maps a role
 * to that record's accessor, if it has one.
 */
#include "logic/blocs/categories/channels/channel_list_model.h"

namespace {

QVariant text(std::string_view value)
{
    return QString::fromUtf8(value.data(), qsizetype(value.size()));
}

// An absent value becomes an empty string, not an invalid QVariant, so the reader gets text either
// way.
QVariant text(std::optional<std::string_view> value)
{
    return value ? text(*value) : QVariant(QString());
}

// The records share some keys; a key a section lacks reads as empty.
template <class Record> QVariant field(const Record &channel, int role)
{
    switch (role) {
    case ChannelListModel::NumRole:
        return text(channel.num());
    case ChannelListModel::NameRole:
        return text(channel.name());
    case ChannelListModel::CategoryIdRole:
        return text(channel.category_id());
    case ChannelListModel::StreamIdRole:
        // The test is made at compile time for each record type. A type without this accessor
        // drops the call, which would not compile, and reaches the empty string at the end; the
        // cases below work alike.
        if constexpr (requires { channel.stream_id(); })
            return text(channel.stream_id());
        break;
    case ChannelListModel::StreamIconRole:
        if constexpr (requires { channel.stream_icon(); })
            return text(channel.stream_icon());
        break;
    case ChannelListModel::SeriesIdRole:
        if constexpr (requires { channel.series_id(); })
            return text(channel.series_id());
        break;
    case ChannelListModel::CoverRole:
        if constexpr (requires { channel.cover(); })
            return text(channel.cover());
        break;
    case ChannelListModel::RatingRole:
        if constexpr (requires { channel.rating(); })
            return text(channel.rating());
        break;
    case ChannelListModel::ContainerExtensionRole:
        if constexpr (requires { channel.container_extension(); })
            return text(channel.container_extension());
        break;
    case ChannelListModel::PlotRole:
        if constexpr (requires { channel.plot(); })
            return text(channel.plot());
        break;
    default:
        break;
    }
    return QString();
}

} // namespace

void ChannelListModel::setRows(Rows rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int ChannelListModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return std::visit(
        [](const auto &rows) -> int {
            // The monostate stands for no list at all and has no size to ask for.
            if constexpr (std::is_same_v<std::decay_t<decltype(rows)>, std::monostate>)
                return 0;
            else
                return int(rows->size());
        },
        m_rows);
}

QVariant ChannelListModel::data(const QModelIndex &index, int role) const
{
    // With no list rowCount is 0, so every index fails here and the row access below stays within
    // the vector.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (role == Qt::DisplayRole)
        role = NameRole;
    // Relies on NumRole being the first role and PlotRole the last. Qt::UserRole is 256, so the
    // roles run from 257 to 266: 256 gives an invalid QVariant, while 259 goes on to field. A role
    // added outside these ends needs this test changed.
    if (role < NumRole || role > PlotRole)
        return {};
    return std::visit(
        [&](const auto &rows) -> QVariant {
            if constexpr (std::is_same_v<std::decay_t<decltype(rows)>, std::monostate>)
                return {};
            else
                return field((*rows)[std::size_t(index.row())], role);
        },
        m_rows);
}

QHash<int, QByteArray> ChannelListModel::roleNames() const
{
    return {{NumRole, "num"},
            {NameRole, "name"},
            {StreamIdRole, "stream_id"},
            {StreamIconRole, "stream_icon"},
            {SeriesIdRole, "series_id"},
            {CoverRole, "cover"},
            {CategoryIdRole, "category_id"},
            {RatingRole, "rating"},
            {ContainerExtensionRole, "container_extension"},
            {PlotRole, "plot"}};
}
