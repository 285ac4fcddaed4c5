#include "presentation/screens/series/episode_list_model.h"

#include "helpers/helpers.h"
#include "logic/models/record_list_model.h"

int EpisodeListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_episodes ? 0 : static_cast<int>(m_episodes->size());
}

QVariant EpisodeListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Episode &episode = (*m_episodes)[static_cast<std::size_t>(index.row())];
    const std::optional<InfoEpisode> &info = episode.info();
    switch (role) {
    case TitleRole:
        if (info && info->name())
            return displayText(*info->name(), kShownLineBytes);
        return QStringLiteral("Episode %1").arg(index.row() + 1);
    case PlotRole:
        return info ? displayText(info->plot(), kShownParagraphBytes) : QString();
    case ImageRole:
        return info ? displayText(info->movie_image()) : QString();
    case DurationRole:
        return getDurationMovie(info ? std::optional(displayText(info->duration())) : std::nullopt);
    default:
        return {};
    }
}

QHash<int, QByteArray> EpisodeListModel::roleNames() const
{
    return {
        {TitleRole, "title"}, {PlotRole, "plot"}, {ImageRole, "image"}, {DurationRole, "duration"}};
}

void EpisodeListModel::setEpisodes(const std::vector<Episode> *episodes)
{
    beginResetModel();
    m_episodes = episodes;
    endResetModel();
}
