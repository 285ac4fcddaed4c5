#include "logic/blocs/categories/channels/channel_list_model.h"

namespace {

QVariant text(std::string_view value)
{
    return QString::fromUtf8(value.data(), qsizetype(value.size()));
}

QVariant text(std::optional<std::string_view> value)
{
    return value ? text(*value) : QVariant(QString());
}

QVariant field(const ChannelLive &channel, int role)
{
    switch (role) {
    case ChannelListModel::NumRole:
        return text(channel.num());
    case ChannelListModel::NameRole:
        return text(channel.name());
    case ChannelListModel::StreamIdRole:
        return text(channel.stream_id());
    case ChannelListModel::StreamIconRole:
        return text(channel.stream_icon());
    case ChannelListModel::CategoryIdRole:
        return text(channel.category_id());
    default:
        return QString();
    }
}

QVariant field(const ChannelMovie &channel, int role)
{
    switch (role) {
    case ChannelListModel::NumRole:
        return text(channel.num());
    case ChannelListModel::NameRole:
        return text(channel.name());
    case ChannelListModel::StreamIdRole:
        return text(channel.stream_id());
    case ChannelListModel::StreamIconRole:
        return text(channel.stream_icon());
    case ChannelListModel::CategoryIdRole:
        return text(channel.category_id());
    case ChannelListModel::RatingRole:
        return text(channel.rating());
    case ChannelListModel::ContainerExtensionRole:
        return text(channel.container_extension());
    default:
        return QString();
    }
}

QVariant field(const ChannelSerie &channel, int role)
{
    switch (role) {
    case ChannelListModel::NumRole:
        return text(channel.num());
    case ChannelListModel::NameRole:
        return text(channel.name());
    case ChannelListModel::SeriesIdRole:
        return text(channel.series_id());
    case ChannelListModel::CoverRole:
        return text(channel.cover());
    case ChannelListModel::CategoryIdRole:
        return text(channel.category_id());
    case ChannelListModel::RatingRole:
        return text(channel.rating());
    case ChannelListModel::PlotRole:
        return text(channel.plot());
    default:
        return QString();
    }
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
            if constexpr (std::is_same_v<std::decay_t<decltype(rows)>, std::monostate>)
                return 0;
            else
                return int(rows->size());
        },
        m_rows);
}

QVariant ChannelListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (role == Qt::DisplayRole)
        role = NameRole;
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
