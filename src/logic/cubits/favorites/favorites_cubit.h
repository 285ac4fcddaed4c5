#pragma once

#include "logic/models/channel_list_model.h"
#include "logic/state_holder.h"
#include "repository/models/channel_live.h"
#include "repository/models/channel_movie.h"
#include "repository/models/channel_serie.h"

#include <QCoro/QCoroTask>

#include <vector>

class FavoriteLocale;

// The favourites in memory, most recently added first.
struct FavoritesState
{
    std::vector<ChannelMovie> moviesList;
    std::vector<ChannelSerie> seriesList;
    std::vector<ChannelLive> livesList;

    [[nodiscard]] static FavoritesState defaultData() { return {}; }
};

// Keeps the favourites of the signed-in account in step with storage. The
// screens pass add = true for a record that is not yet a favourite and false
// for one that is, so that their heart toggles.
class FavoritesCubit : public StateHolder<FavoritesState>
{
    Q_OBJECT
    // The three lists; record(row) hands over a row's stored record.
    Q_PROPERTY(RecordListModel *lives READ lives CONSTANT)
    Q_PROPERTY(RecordListModel *movies READ movies CONSTANT)
    Q_PROPERTY(RecordListModel *series READ series CONSTANT)

public:
    explicit FavoritesCubit(FavoriteLocale &locale, QObject *parent = nullptr);

    // Loads the three lists of the signed-in account.
    QCoro::Task<> initialData();
    // Puts the record in front (add) or drops every record with its id.
    QCoro::Task<> addLive(ChannelLive live, bool add);
    QCoro::Task<> addMovie(ChannelMovie movie, bool add);
    QCoro::Task<> addSerie(ChannelSerie serie, bool add);

    // For QML, with a record a list model handed over; a handle of another
    // kind is logged and ignored.
    Q_INVOKABLE void loadInitialData() { initialData(); }
    Q_INVOKABLE void addLive(const RecordHandle &live, bool add);
    Q_INVOKABLE void addMovie(const RecordHandle &movie, bool add);
    Q_INVOKABLE void addSerie(const RecordHandle &serie, bool add);

    Q_INVOKABLE bool isFavoriteLive(const QString &streamId) const;
    Q_INVOKABLE bool isFavoriteMovie(const QString &streamId) const;
    Q_INVOKABLE bool isFavoriteSerie(const QString &seriesId) const;

    [[nodiscard]] ChannelListModel *lives() { return &m_lives; }
    [[nodiscard]] ChannelListModel *movies() { return &m_movies; }
    [[nodiscard]] ChannelListModel *series() { return &m_series; }

private:
    void updateModels();

    FavoriteLocale &m_locale;
    ChannelListModel m_lives;
    ChannelListModel m_movies;
    ChannelListModel m_series;
};
