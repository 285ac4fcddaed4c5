/*
 * Keeps the favourite channels, movies and series as one state, written to storage whenever a list
 * changes. An add method builds a changed copy of its list, waits for the save and then emits a
 * state with that list and the other two as they are by then. The overloads taking a RecordHandle
 * check the record's type first and pass it on. Each emitted state also reaches the three list
 * models through updateModels.
 */
#include "logic/cubits/favorites/favorites_cubit.h"

#include "helpers/log.h"
#include "repository/locale/favorites.h"

#include <QPointer>

#include <algorithm>

namespace {

// The list with the record in front, or without every record of the same id.
template <class Record, class Id>
std::vector<Record> changedList(const std::vector<Record> &list, Record record, bool add, Id id)
{
    // With ids 7, 5, 7 in the list, removing 7 leaves 5, and adding 3 gives 3, 7, 5, 7. The order
    // of the kept records does not change.
    std::vector<Record> changed;
    changed.reserve(list.size() + 1);
    if (add)
        changed.push_back(std::move(record));
    // The add test comes first for a reason: when adding, the record has been moved from, and the
    // short circuit keeps its id from being read.
    for (const Record &kept : list)
        if (add || id(kept) != id(record))
            changed.push_back(kept);
    return changed;
}

} // namespace

FavoritesCubit::FavoritesCubit(FavoriteLocale &locale, QObject *parent)
    : StateHolder(FavoritesState::defaultData(), parent), m_locale(locale), m_lives(this),
      m_movies(this), m_series(this)
{
    // Connected in the constructor, ahead of outside listeners, so with direct connections they
    // find the models already up to date.
    connect(this, &StateHolderBase::stateChanged, this, &FavoritesCubit::updateModels);
}

QCoro::Task<> FavoritesCubit::initialData()
{
    QPointer<FavoritesCubit> self(this);
    QCoro::Task<std::vector<ChannelSerie>> readingSeries = m_locale.getFavSeries();
    std::vector<ChannelSerie> series = co_await readingSeries;
    QCoro::Task<std::vector<ChannelMovie>> readingMovies = m_locale.getFavMovies();
    std::vector<ChannelMovie> movies = co_await readingMovies;
    QCoro::Task<std::vector<ChannelLive>> readingLives = m_locale.getFavLives();
    std::vector<ChannelLive> lives = co_await readingLives;
    // The three lists are read one after another but emitted together, so no listener sees some
    // loaded and others not.
    if (self)
        emitState({std::move(movies), std::move(series), std::move(lives)});
}

QCoro::Task<> FavoritesCubit::addLive(ChannelLive live, bool add)
{
    // Turns null if the cubit is destroyed during the save; the list is then stored but no state
    // follows.
    QPointer<FavoritesCubit> self(this);
    std::vector<ChannelLive> lives =
        changedList(state()->livesList, std::move(live), add,
                    [](const ChannelLive &l) { return l.stream_id(); });
    // The list is passed without being moved, because the new state still needs it after the save.
    QCoro::Task<bool> saving = m_locale.saveFavoriteLives(lives);
    co_await saving;
    // The other two lists are read only now, so a movie or series change that was emitted during
    // the save is kept.
    if (self)
        emitState({state()->moviesList, state()->seriesList, std::move(lives)});
}

QCoro::Task<> FavoritesCubit::addMovie(ChannelMovie movie, bool add)
{
    QPointer<FavoritesCubit> self(this);
    // The old state is left untouched: the change is made in a copy, and whoever still holds that
    // state sees the same list as before.
    std::vector<ChannelMovie> movies =
        changedList(state()->moviesList, std::move(movie), add,
                    [](const ChannelMovie &m) { return m.stream_id(); });
    QCoro::Task<bool> saving = m_locale.saveFavoriteMovie(movies);
    co_await saving;
    if (self)
        emitState({std::move(movies), state()->seriesList, state()->livesList});
}

QCoro::Task<> FavoritesCubit::addSerie(ChannelSerie serie, bool add)
{
    QPointer<FavoritesCubit> self(this);
    std::vector<ChannelSerie> series =
        changedList(state()->seriesList, std::move(serie), add,
                    [](const ChannelSerie &s) { return s.series_id(); });
    QCoro::Task<bool> saving = m_locale.saveFavoriteSerie(series);
    co_await saving;
    // Only the series list is replaced; the initialisers follow the order movies, series, lives.
    if (self)
        emitState({state()->moviesList, std::move(series), state()->livesList});
}

void FavoritesCubit::addLive(const RecordHandle &live, bool add)
{
    // A handle to another kind of record gives null here and changes nothing. Otherwise the record
    // is copied into the coroutine's parameter, so the handle need not outlast the save.
    if (const ChannelLive *record = live.get<ChannelLive>())
        addLive(*record, add);
    else
        writeLog(QStringLiteral("Error: Fav Lives: not a live channel"));
}

void FavoritesCubit::addMovie(const RecordHandle &movie, bool add)
{
    if (const ChannelMovie *record = movie.get<ChannelMovie>())
        addMovie(*record, add);
    else
        writeLog(QStringLiteral("Error: Fav Movie: not a movie"));
}

void FavoritesCubit::addSerie(const RecordHandle &serie, bool add)
{
    if (const ChannelSerie *record = serie.get<ChannelSerie>())
        addSerie(*record, add);
    else
        writeLog(QStringLiteral("Error: Fav Series: not a series"));
}

bool FavoritesCubit::isFavoriteLive(const QString &streamId) const
{
    const auto &lives = state()->livesList;
    return std::any_of(lives.begin(), lives.end(), [&](const ChannelLive &live) {
        // Ids are compared as display text, the form in which the caller passes them.
        return displayText(live.stream_id()) == streamId;
    });
}

bool FavoritesCubit::isFavoriteMovie(const QString &streamId) const
{
    const auto &movies = state()->moviesList;
    return std::any_of(movies.begin(), movies.end(), [&](const ChannelMovie &movie) {
        // A movie may lack an id; such an entry matches nothing, not even an empty streamId.
        return movie.stream_id() && displayText(movie.stream_id()) == streamId;
    });
}

bool FavoritesCubit::isFavoriteSerie(const QString &seriesId) const
{
    const auto &series = state()->seriesList;
    return std::any_of(series.begin(), series.end(), [&](const ChannelSerie &serie) {
        return displayText(serie.series_id()) == seriesId;
    });
}

void FavoritesCubit::updateModels()
{
    // The models keep the state's lists alive instead of copying them.
    const std::shared_ptr<const FavoritesState> current = state();
    // Each pointer addresses one list but owns the whole state, so a single model is enough to
    // keep all three lists alive.
    m_lives.follow(ChannelListModel::List<ChannelLive>(current, &current->livesList));
    m_movies.follow(ChannelListModel::List<ChannelMovie>(current, &current->moviesList));
    m_series.follow(ChannelListModel::List<ChannelSerie>(current, &current->seriesList));
}
