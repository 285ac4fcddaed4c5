/*
 * Declares a list model that can hold a live, movie or series vector, or none. A state handed to
 * show is searched for a channels list, which setRows then stores as a shared pointer into that
 * state.
 */
#pragma once

#include "repository/models/channel_live.h"
#include "repository/models/channel_movie.h"
#include "repository/models/channel_serie.h"

#include <QAbstractListModel>

#include <memory>
#include <variant>
#include <vector>

struct ChannelsLoading;
struct ChannelsLiveSuccess;
struct ChannelsMovieSuccess;
struct ChannelsSeriesSuccess;

// The stream list of a channels state, shown to QML without copying it. The
// roles are the records' own keys; a role a section lacks reads as empty.
class ChannelListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    // The roles must stay consecutive, because data accepts a role by its place between the first
    // and the last.
    enum Role {
        NumRole = Qt::UserRole + 1,
        NameRole,
        StreamIdRole,
        StreamIconRole,
        SeriesIdRole,
        CoverRole,
        CategoryIdRole,
        RatingRole,
        ContainerExtensionRole,
        PlotRole,
    };

    using QAbstractListModel::QAbstractListModel;

    // Needs a non-null pointer to a std::variant, since the state is dereferenced and visited.
    template <class State> void show(std::shared_ptr<const State> state);

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

private:
    using Rows = std::variant<std::monostate, std::shared_ptr<const std::vector<ChannelLive>>,
                              std::shared_ptr<const std::vector<ChannelMovie>>,
                              std::shared_ptr<const std::vector<ChannelSerie>>>;
    void setRows(Rows rows);

    // Starts as monostate, an empty list.
    Rows m_rows;
};

template <class State> void ChannelListModel::show(std::shared_ptr<const State> state)
{
    setRows(std::visit(
        [&state](const auto &current) -> Rows {
            // An alternative with a channels member yields a pointer to that vector which keeps
            // the whole state alive; one without it empties the list.
            if constexpr (requires { current.channels; })
                return std::shared_ptr<const std::decay_t<decltype(current.channels)>>(
                    state, &current.channels);
            else
                return std::monostate{};
        },
        *state));
}
