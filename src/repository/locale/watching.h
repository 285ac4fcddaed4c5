#pragma once

#include "repository/models/watching.h"

#include <QCoro/QCoroTask>

#include <vector>

// The continue-watching history of the signed-in account, kept in the storage container "favorites"
// under its user name. Holds no state; no operation throws.
class WatchingLocale
{
public:
    // The stored list, most recently watched first; empty when there is none
    // or it cannot be read.
    [[nodiscard]] QCoro::Task<std::vector<WatchingModel>> getWatchingMovies() const;
    [[nodiscard]] QCoro::Task<std::vector<WatchingModel>> getWatchingSeries() const;
    [[nodiscard]] QCoro::Task<std::vector<WatchingModel>> getWatchingLives() const;

    // Replaces the stored list; false when no account is signed in (nothing is
    // written). A refused write is logged and still gives true.
    QCoro::Task<bool> saveWatchingMovie(std::vector<WatchingModel> movies) const;
    QCoro::Task<bool> saveWatchSerie(std::vector<WatchingModel> series) const;

    // Removes the live, series and movies lists of the signed-in account, in
    // that order. A refused removal is logged and the next one still runs, so
    // that as much of the history as possible is gone.
    QCoro::Task<void> deleteWatching() const;
};
