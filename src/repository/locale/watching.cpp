/*
 * Loads, replaces and clears the watching lists of the signed-in account, one list per kind of
 * stream. Reading and saving hand a suffix to the shared account-list helpers, while clearing
 * looks up the user name itself and removes the three entries one by one. Nothing is cached
 * between calls.
 */
#include "repository/locale/watching.h"

#include "repository/locale/account_lists.h"
#include "repository/models/record_lists.h"

namespace {

// These endings are part of the stored keys: changing one leaves lists already saved under the old
// key out of reach.
constexpr auto moviesSuffix = "-watch-movies";
constexpr auto seriesSuffix = "-watch-series";
constexpr auto livesSuffix = "-watch-live";

} // namespace

QCoro::Task<std::vector<WatchingModel>> WatchingLocale::getWatchingMovies() const
{
    return readAccountList<WatchingModel>(moviesSuffix, readWatchingList,
                                          QStringLiteral("Error: Getwatch Movie: "));
}

QCoro::Task<std::vector<WatchingModel>> WatchingLocale::getWatchingSeries() const
{
    return readAccountList<WatchingModel>(seriesSuffix, readWatchingList,
                                          QStringLiteral("Error: Getwatch Series: "));
}

QCoro::Task<std::vector<WatchingModel>> WatchingLocale::getWatchingLives() const
{
    return readAccountList<WatchingModel>(livesSuffix, readWatchingList,
                                          QStringLiteral("Error: Getwatch Live: "));
}

QCoro::Task<bool> WatchingLocale::saveWatchingMovie(std::vector<WatchingModel> movies) const
{
    return writeAccountList(moviesSuffix, std::move(movies),
                            QStringLiteral("Error: watch Movie: "));
}

QCoro::Task<bool> WatchingLocale::saveWatchSerie(std::vector<WatchingModel> series) const
{
    return writeAccountList(seriesSuffix, std::move(series),
                            QStringLiteral("Error: watch Series: "));
}

QCoro::Task<void> WatchingLocale::deleteWatching() const
{
    // A failure here must not escape: the clear button's caller is detached
    // and would never show the emptied history.
    std::optional<std::string> userName;
    try {
        QCoro::Task<std::optional<std::string>> lookingUp = signedInUserName();
        userName = co_await lookingUp;
    } catch (const std::exception &error) {
        writeLog(QStringLiteral("Error: Delete watching: ") + QString::fromUtf8(error.what()));
    }
    // The name is empty both when nobody is signed in and when the lookup threw; without it no key
    // can be formed.
    if (!userName)
        co_return;
    for (const char *suffix : {livesSuffix, seriesSuffix, moviesSuffix}) {
        // The try sits inside the loop so that a throwing removal ends only its own turn. For the
        // user "anna" the first key is "anna-watch-live".
        try {
            QCoro::Task<void> removed = favoritesLocale().remove(*userName + suffix);
            co_await removed;
        } catch (const std::exception &error) {
            writeLog(QStringLiteral("Error: Delete watching: ") + QString::fromUtf8(error.what()));
        }
    }
}
