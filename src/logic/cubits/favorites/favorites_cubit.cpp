#include "logic/cubits/favorites/favorites_cubit.h"

#include "app/state_holders.h"
#include "helpers/log.h"
#include "logic/cubits/record_json.h"
#include "presentation/models/record_list_model.h"
#include "repository/locale/favorites.h"
#include "repository/models/record_lists.h"

#include <QPointer>

#include <algorithm>

namespace {

std::vector<RecordListModel::Row> liveRows(const std::vector<ChannelLive> &lives)
{
    std::vector<RecordListModel::Row> rows;
    for (const ChannelLive &live : lives)
        rows.push_back(
            {textValue(live.name()), textValue(live.stream_icon()), textValue(live.stream_id())});
    return rows;
}

std::vector<RecordListModel::Row> movieRows(const std::vector<ChannelMovie> &movies)
{
    std::vector<RecordListModel::Row> rows;
    for (const ChannelMovie &movie : movies)
        rows.push_back({textValue(movie.name()), textValue(movie.stream_icon()),
                        textValue(movie.stream_id())});
    return rows;
}

std::vector<RecordListModel::Row> serieRows(const std::vector<ChannelSerie> &series)
{
    std::vector<RecordListModel::Row> rows;
    for (const ChannelSerie &serie : series)
        rows.push_back(
            {textValue(serie.name()), textValue(serie.cover()), textValue(serie.series_id())});
    return rows;
}

// The list with the record in front, or without every record of the same id.
template <class Record, class Id>
std::vector<Record> changedList(const std::vector<Record> &list, Record record, bool add, Id id)
{
    std::vector<Record> changed;
    changed.reserve(list.size() + 1);
    if (add)
        changed.push_back(std::move(record));
    for (const Record &kept : list)
        if (add || id(kept) != id(record))
            changed.push_back(kept);
    return changed;
}

QString utf8(std::optional<std::string_view> text)
{
    return text ? QString::fromUtf8(text->data(), qsizetype(text->size())) : QString();
}

} // namespace

FavoritesCubit::FavoritesCubit(FavoriteLocale &locale, QObject *parent)
    : StateHolder(FavoritesState::defaultData(), parent), m_locale(locale),
      m_lives(new RecordListModel({"name", "stream_icon", "stream_id"}, this)),
      m_movies(new RecordListModel({"name", "stream_icon", "stream_id"}, this)),
      m_series(new RecordListModel({"name", "cover", "series_id"}, this))
{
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
    if (self)
        emitState({std::move(movies), std::move(series), std::move(lives)});
}

QCoro::Task<> FavoritesCubit::addLive(ChannelLive live, bool add)
{
    QPointer<FavoritesCubit> self(this);
    std::vector<ChannelLive> lives =
        changedList(state()->livesList, std::move(live), add,
                    [](const ChannelLive &l) { return l.stream_id(); });
    QCoro::Task<bool> saving = m_locale.saveFavoriteLives(lives);
    co_await saving;
    if (self)
        emitState({state()->moviesList, state()->seriesList, std::move(lives)});
}

QCoro::Task<> FavoritesCubit::addMovie(ChannelMovie movie, bool add)
{
    QPointer<FavoritesCubit> self(this);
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
    if (self)
        emitState({state()->moviesList, std::move(series), state()->livesList});
}

void FavoritesCubit::addLive(const QJsonObject &live, bool add)
{
    try {
        addLive(recordFromJson(live, readChannelLiveList), add);
    } catch (const std::exception &error) {
        writeLog(QStringLiteral("Error: Fav Lives: ") + QString::fromUtf8(error.what()));
    }
}

void FavoritesCubit::addMovie(const QJsonObject &movie, bool add)
{
    try {
        addMovie(recordFromJson(movie, readChannelMovieList), add);
    } catch (const std::exception &error) {
        writeLog(QStringLiteral("Error: Fav Movie: ") + QString::fromUtf8(error.what()));
    }
}

void FavoritesCubit::addSerie(const QJsonObject &serie, bool add)
{
    try {
        addSerie(recordFromJson(serie, readChannelSerieList), add);
    } catch (const std::exception &error) {
        writeLog(QStringLiteral("Error: Fav Series: ") + QString::fromUtf8(error.what()));
    }
}

bool FavoritesCubit::isFavoriteLive(const QString &streamId) const
{
    const auto &lives = state()->livesList;
    return std::any_of(lives.begin(), lives.end(),
                       [&](const ChannelLive &live) { return utf8(live.stream_id()) == streamId; });
}

bool FavoritesCubit::isFavoriteMovie(const QString &streamId) const
{
    const auto &movies = state()->moviesList;
    return std::any_of(movies.begin(), movies.end(), [&](const ChannelMovie &movie) {
        return movie.stream_id() && utf8(movie.stream_id()) == streamId;
    });
}

bool FavoritesCubit::isFavoriteSerie(const QString &seriesId) const
{
    const auto &series = state()->seriesList;
    return std::any_of(series.begin(), series.end(), [&](const ChannelSerie &serie) {
        return utf8(serie.series_id()) == seriesId;
    });
}

QJsonObject FavoritesCubit::liveAt(int row) const
{
    return recordAt(state()->livesList, row);
}

QJsonObject FavoritesCubit::movieAt(int row) const
{
    return recordAt(state()->moviesList, row);
}

QJsonObject FavoritesCubit::serieAt(int row) const
{
    return recordAt(state()->seriesList, row);
}

QAbstractItemModel *FavoritesCubit::lives() const
{
    return m_lives;
}

QAbstractItemModel *FavoritesCubit::movies() const
{
    return m_movies;
}

QAbstractItemModel *FavoritesCubit::series() const
{
    return m_series;
}

void FavoritesCubit::updateModels()
{
    m_lives->setRows(liveRows(state()->livesList));
    m_movies->setRows(movieRows(state()->moviesList));
    m_series->setRows(serieRows(state()->seriesList));
}

FavoritesCubit *FavoritesCubit::create(QQmlEngine *, QJSEngine *)
{
    return StateHolders::publish(StateHolders::instance().favoritesCubit());
}
