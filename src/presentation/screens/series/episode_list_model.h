#pragma once

#include "logic/cubits/watch/watching_cubit.h"
#include "repository/models/serie_details.h"

#include <QAbstractListModel>

#include <memory>
#include <vector>

// The episodes of one season as their cards show them.
class EpisodeListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role {
        // The card's title: the info's name, else "Episode " and the card's number.
        TitleRole = Qt::UserRole + 1,
        PlotRole,
        ImageRole,
        // The running time as hours, minutes and seconds; "" without info.
        DurationRole,
        // The share of it seen, 0..1, and whether seen to the end, as the
        // continue-watching history has it.
        ProgressRole,
        WatchedRole,
    };

    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // Shows another season's episodes.
    void setEpisodes(const std::vector<Episode> *episodes);
    // The history the progress is read from; its episodes are the series list.
    void setHistory(std::shared_ptr<const WatchingState> history);
    // The stored entry of the episode at that row; null where it has none.
    [[nodiscard]] const WatchingModel *stored(int row) const;

private:
    const std::vector<Episode> *m_episodes = nullptr;
    std::shared_ptr<const WatchingState> m_history;
};
