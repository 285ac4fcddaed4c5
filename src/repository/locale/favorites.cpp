/*
 * Binds each kind of favourite to its key suffix, its list reader and its log prefix, and leaves
 * the work to the shared account list templates. The methods are no coroutines themselves: they
 * hand on the template's task, which has taken its arguments by value.
 */
#include "repository/locale/favorites.h"

#include "repository/locale/account_lists.h"
#include "repository/models/record_lists.h"

namespace {

// Appended to the user name: "anna" keeps her live channels under "anna-fav-lives". A changed
// suffix would no longer find the lists stored under the old one.
constexpr auto livesSuffix = "-fav-lives";
constexpr auto moviesSuffix = "-fav-movies";
constexpr auto seriesSuffix = "-fav-series";

} // namespace

QCoro::Task<std::vector<ChannelLive>> FavoriteLocale::getFavLives() const
{
    return readAccountList<ChannelLive>(livesSuffix, readChannelLiveList,
                                        QStringLiteral("Error: GetFav Lives: "));
}

QCoro::Task<std::vector<ChannelMovie>> FavoriteLocale::getFavMovies() const
{
    return readAccountList<ChannelMovie>(moviesSuffix, readChannelMovieList,
                                         QStringLiteral("Error: GetFav Movie: "));
}

QCoro::Task<std::vector<ChannelSerie>> FavoriteLocale::getFavSeries() const
{
    return readAccountList<ChannelSerie>(seriesSuffix, readChannelSerieList,
                                         QStringLiteral("Error: GetFav Series: "));
}

QCoro::Task<bool> FavoriteLocale::saveFavoriteLives(std::vector<ChannelLive> lives) const
{
    return writeAccountList(livesSuffix, std::move(lives), QStringLiteral("Error: Fav Lives: "));
}

QCoro::Task<bool> FavoriteLocale::saveFavoriteMovie(std::vector<ChannelMovie> movies) const
{
    return writeAccountList(moviesSuffix, std::move(movies), QStringLiteral("Error: Fav Movie: "));
}

QCoro::Task<bool> FavoriteLocale::saveFavoriteSerie(std::vector<ChannelSerie> series) const
{
    return writeAccountList(seriesSuffix, std::move(series), QStringLiteral("Error: Fav Series: "));
}
