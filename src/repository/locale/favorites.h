#pragma once

#include "repository/models/channel_live.h"
#include "repository/models/channel_movie.h"
#include "repository/models/channel_serie.h"

#include <QCoro/QCoroTask>

#include <vector>

// The favourites of the signed-in account (live channels, movies, series), kept in the storage
// container "favorites" under its user name. Holds no state; no operation throws.
class FavoriteLocale
{
public:
    // The stored list, most recently added first; empty when there is none or
    // it cannot be read.
    [[nodiscard]] QCoro::Task<std::vector<ChannelLive>> getFavLives() const;
    [[nodiscard]] QCoro::Task<std::vector<ChannelMovie>> getFavMovies() const;
    [[nodiscard]] QCoro::Task<std::vector<ChannelSerie>> getFavSeries() const;

    // Replaces the stored list; false when no account is signed in (nothing is
    // written). A refused write is logged and still gives true.
    QCoro::Task<bool> saveFavoriteLives(std::vector<ChannelLive> lives) const;
    QCoro::Task<bool> saveFavoriteMovie(std::vector<ChannelMovie> movies) const;
    QCoro::Task<bool> saveFavoriteSerie(std::vector<ChannelSerie> series) const;
};
