/*
 * Keeps three lists of watched entries as one state and mirrors them into list models. A change
 * builds a new list, hands it to storage, waits, and then emits a complete new state; stateChanged
 * leads to updateModels, which points the models at that state. Entries from QML are first checked
 * field by field and turned into a WatchingModel. Each coroutine guards itself against the cubit
 * being destroyed while it waits.
 */
#include "logic/cubits/watch/watching_cubit.h"

#include "helpers/log.h"
#include "repository/locale/watching.h"

#include <QPointer>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// An entry that a screen made as a script object with the six fields; throws
// for a field that is missing or of the wrong kind.
WatchingModel scriptEntry(const QVariantMap &object)
{
    const auto textOf = [&object](const char *key) {
        const QVariant value = object.value(QLatin1String(key));
        // The type must be a text already: a number such as 42 is refused, although QVariant could
        // convert it.
        if (value.typeId() != QMetaType::QString)
            throw std::runtime_error("\"" + std::string(key) + "\" is " +
                                     (value.isValid() ? "not a text" : "missing"));
        return value.toString().toStdString();
    };
    const auto secondsOf = [&object](const char *key) {
        bool isNumber = false;
        const double seconds = object.value(QLatin1String(key)).toDouble(&isNumber);
        if (!isNumber || !std::isfinite(seconds))
            throw std::runtime_error("\"" + std::string(key) + "\" is not a number");
        return seconds;
    };
    // One after the other, so that the first bad field is the one named.
    const std::string streamId = textOf("streamId");
    const std::string image = textOf("image");
    const std::string title = textOf("title");
    const double sliderValue = secondsOf("sliderValue");
    const double durationStrm = secondsOf("durationStrm");
    // The last field can be read inside the call, since no other read is left whose order could
    // matter.
    return WatchingModel(streamId, image, title, sliderValue, durationStrm, textOf("stream"));
}

// The list with the entry in front and no other entry of its streamId.
std::vector<WatchingModel> withEntryInFront(const std::vector<WatchingModel> &list,
                                            WatchingModel entry)
{
    std::vector<WatchingModel> changed;
    changed.reserve(list.size() + 1);
    changed.push_back(std::move(entry));
    // The comparison uses the front of the new list because the entry itself has been moved from.
    // With A, B, C in the list and a new B, the result is new B, A, C.
    for (const WatchingModel &kept : list)
        if (kept.streamId() != changed.front().streamId())
            changed.push_back(kept);
    return changed;
}

} // namespace

const WatchingModel *WatchingState::find(const std::vector<WatchingModel> &list,
                                         std::string_view streamId)
{
    const auto entry =
        std::find_if(list.begin(), list.end(), [streamId](const WatchingModel &model) {
            return model.streamId() == streamId;
        });
    // The pointer leads into the caller's list, so it is valid only as long as that list lives
    // unchanged.
    return entry == list.end() ? nullptr : &*entry;
}

WatchingCubit::WatchingCubit(WatchingLocale &locale, QObject *parent)
    : StateHolder(WatchingState::defaultData(), parent), m_locale(locale), m_movies(this),
      m_series(this), m_lives(this)
{
    // Connected once here, so the methods below only emit a state and need not touch the models
    // themselves.
    connect(this, &StateHolderBase::stateChanged, this, &WatchingCubit::updateModels);
}

QCoro::Task<> WatchingCubit::initialData()
{
    // The cubit may be destroyed during any of the three waits; what was read is then dropped. The
    // single emission comes after the last read, so a read that throws leaves the previous state
    // in place.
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
    // Taken before the wait, as this may no longer exist when the coroutine resumes.
    QPointer<WatchingCubit> self(this);
    std::vector<WatchingModel> movies = withEntryInFront(state()->moviesList, std::move(entry));
    QCoro::Task<bool> saving = m_locale.saveWatchingMovie(movies);
    co_await saving;
    // The series and live lists are read from the state after the wait, so a change made to them
    // in the meantime is kept.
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
    // The lists in memory are emptied only after the deletion has finished; if it throws, they
    // stay as they are.
    if (self)
        emitState(WatchingState::defaultData());
}

void WatchingCubit::addMovie(const QVariantMap &entry)
{
    try {
        // The argument is converted before the coroutine starts, so a bad field is caught here and
        // nothing is saved or emitted.
        addMovie(scriptEntry(entry));
    } catch (const std::exception &error) {
        writeLog(QStringLiteral("Error: watch Movie: ") + QString::fromUtf8(error.what()));
    }
}

void WatchingCubit::addSerie(const QVariantMap &entry)
{
    try {
        addSerie(scriptEntry(entry));
    } catch (const std::exception &error) {
        writeLog(QStringLiteral("Error: watch Series: ") + QString::fromUtf8(error.what()));
    }
}

void WatchingCubit::updateModels()
{
    // The models keep the state's lists alive instead of copying them.
    const std::shared_ptr<const WatchingState> current = state();
    // The aliasing constructor of the shared pointer owns the whole state but points at one list
    // in it, so the three models share a single state.
    m_movies.follow(WatchingListModel::List(current, &current->moviesList));
    m_series.follow(WatchingListModel::List(current, &current->seriesList));
    m_lives.follow(WatchingListModel::List(current, &current->livesList));
}
