#include "logic/cubits/watch/watching_cubit.h"

#include "app/state_holders.h"
#include "helpers/log.h"
#include "logic/cubits/record_json.h"
#include "presentation/models/record_list_model.h"
#include "repository/locale/watching.h"
#include "repository/models/record_lists.h"

#include <QPointer>

namespace {

const QList<QByteArray> entryRoles{"title",        "image",  "sliderValue",
                                   "durationStrm", "stream", "streamId"};

std::vector<RecordListModel::Row> entryRows(const std::vector<WatchingModel> &entries)
{
    std::vector<RecordListModel::Row> rows;
    for (const WatchingModel &entry : entries)
        rows.push_back({textValue(entry.title()), textValue(entry.image()), entry.sliderValue(),
                        entry.durationStrm(), textValue(entry.stream()),
                        textValue(entry.streamId())});
    return rows;
}

// The list with the entry in front and no other entry of its streamId.
std::vector<WatchingModel> withEntryInFront(const std::vector<WatchingModel> &list,
                                            WatchingModel entry)
{
    std::vector<WatchingModel> changed;
    changed.reserve(list.size() + 1);
    changed.push_back(std::move(entry));
    for (const WatchingModel &kept : list)
        if (kept.streamId() != changed.front().streamId())
            changed.push_back(kept);
    return changed;
}

} // namespace

WatchingCubit::WatchingCubit(WatchingLocale &locale, QObject *parent)
    : StateHolder(WatchingState::defaultData(), parent), m_locale(locale),
      m_movies(new RecordListModel(entryRoles, this)),
      m_series(new RecordListModel(entryRoles, this)),
      m_lives(new RecordListModel(entryRoles, this))
{
    connect(this, &StateHolderBase::stateChanged, this, &WatchingCubit::updateModels);
}

QCoro::Task<> WatchingCubit::initialData()
{
    QPointer<WatchingCubit> self(this);
    QCoro::Task<std::vector<WatchingModel>> readingMovies = m_locale.getWatchingMovies();
    std::vector<WatchingModel> movies = co_await readingMovies;
    QCoro::Task<std::vector<WatchingModel>> readingSeries = m_locale.getWatchingSeries();
    std::vector<WatchingModel> series = co_await readingSeries;
    QCoro::Task<std::vector<WatchingModel>> readingLives = m_locale.getWatchingLives();
    std::vector<WatchingModel> lives = co_await readingLives;
    if (self)
        emitState({std::move(movies), std::move(series), std::move(lives)});
}

QCoro::Task<> WatchingCubit::addMovie(WatchingModel entry)
{
    QPointer<WatchingCubit> self(this);
    std::vector<WatchingModel> movies = withEntryInFront(state()->moviesList, std::move(entry));
    QCoro::Task<bool> saving = m_locale.saveWatchingMovie(movies);
    co_await saving;
    if (self)
        emitState({std::move(movies), state()->seriesList, state()->livesList});
}

QCoro::Task<> WatchingCubit::addSerie(WatchingModel entry)
{
    QPointer<WatchingCubit> self(this);
    std::vector<WatchingModel> series = withEntryInFront(state()->seriesList, std::move(entry));
    QCoro::Task<bool> saving = m_locale.saveWatchSerie(series);
    co_await saving;
    if (self)
        emitState({state()->moviesList, std::move(series), state()->livesList});
}

QCoro::Task<> WatchingCubit::clearData()
{
    QPointer<WatchingCubit> self(this);
    QCoro::Task<void> deleting = m_locale.deleteWatching();
    co_await deleting;
    if (self)
        emitState(WatchingState::defaultData());
}

void WatchingCubit::addMovie(const QJsonObject &entry)
{
    try {
        addMovie(recordFromJson(entry, readWatchingList));
    } catch (const std::exception &error) {
        writeLog(QStringLiteral("Error: watch Movie: ") + QString::fromUtf8(error.what()));
    }
}

void WatchingCubit::addSerie(const QJsonObject &entry)
{
    try {
        addSerie(recordFromJson(entry, readWatchingList));
    } catch (const std::exception &error) {
        writeLog(QStringLiteral("Error: watch Series: ") + QString::fromUtf8(error.what()));
    }
}

QJsonObject WatchingCubit::movieAt(int row) const
{
    return recordAt(state()->moviesList, row);
}

QJsonObject WatchingCubit::serieAt(int row) const
{
    return recordAt(state()->seriesList, row);
}

QAbstractItemModel *WatchingCubit::movies() const
{
    return m_movies;
}

QAbstractItemModel *WatchingCubit::series() const
{
    return m_series;
}

QAbstractItemModel *WatchingCubit::lives() const
{
    return m_lives;
}

void WatchingCubit::updateModels()
{
    m_movies->setRows(entryRows(state()->moviesList));
    m_series->setRows(entryRows(state()->seriesList));
    m_lives->setRows(entryRows(state()->livesList));
}

WatchingCubit *WatchingCubit::create(QQmlEngine *, QJSEngine *)
{
    return StateHolders::publish(StateHolders::instance().watchingCubit());
}
