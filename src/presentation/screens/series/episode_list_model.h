#pragma once

#include "repository/models/serie_details.h"

#include <QAbstractListModel>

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
    };

    using QAbstractListModel::QAbstractListModel;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // Shows another season's episodes.
    void setEpisodes(const std::vector<Episode> *episodes);

private:
    const std::vector<Episode> *m_episodes = nullptr;
};
