/*
 * Serves one season's episodes to QML from two sources: a vector of episodes it only points to,
 * and a shared history state. Texts come from the episode's optional info, while progress is
 * looked up by episode id each time a progress role is read. The model does not own the vector, so
 * its holder must keep it alive until setEpisodes() passes another or null.
 */
#include "presentation/screens/series/episode_list_model.h"

#include "helpers/helpers.h"
#include "logic/models/record_list_model.h"
#include "presentation/widgets/library/watch_progress.h"

int EpisodeListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_episodes ? 0 : static_cast<int>(m_episodes->size());
}

QVariant EpisodeListModel::data(const QModelIndex &index, int role) const
{
    // The check compares the row with rowCount(), which is 0 without episodes, so the pointer used
    // below is not null.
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
    case ProgressRole:
    case WatchedRole: {
        const WatchingModel *entry = stored(index.row());
        const WatchPoint point =
            entry ? WatchPoint{entry->sliderValue(), entry->durationStrm()} : WatchPoint{};
        if (role == WatchedRole)
            return point.finished();
        return watchedShare(point.position, point.duration);
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> EpisodeListModel::roleNames() const
{
    return {{TitleRole, "title"},       {PlotRole, "plot"},         {ImageRole, "image"},
            {DurationRole, "duration"}, {ProgressRole, "progress"}, {WatchedRole, "watched"}};
}

const WatchingModel *EpisodeListModel::stored(int row) const
{
    // This method is public and may get a row that data() has not checked, so it tests the range
    // itself.
    if (!m_history || !m_episodes || row < 0 || static_cast<std::size_t>(row) >= m_episodes->size())
        return nullptr;
    // Recorded under the episode's id as text.
    const QString id = displayText((*m_episodes)[static_cast<std::size_t>(row)].id());
    return WatchingState::find(m_history->seriesList, id.toStdString());
}

void EpisodeListModel::setHistory(std::shared_ptr<const WatchingState> history)
{
    m_history = std::move(history);
    // An empty model has no first or last index to announce. New history changes progress only, so
    // views keep their rows and other texts.
    if (rowCount() > 0)
        emit dataChanged(index(0), index(rowCount() - 1), {ProgressRole, WatchedRole});
}

void EpisodeListModel::setEpisodes(const std::vector<Episode> *episodes)
{
    // The reset makes views drop their indexes into the old vector before they read the new one.
    beginResetModel();
    m_episodes = episodes;
    endResetModel();
}
