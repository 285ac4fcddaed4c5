#pragma once

#include "logic/models/watching_list_model.h"
#include "logic/state_holder.h"
#include "repository/models/watching.h"

#include <QCoro/QCoroTask>
#include <QVariantMap>

#include <string_view>

#include <vector>

class WatchingLocale;

// The continue-watching history in memory, most recently watched first.
struct WatchingState
{
    std::vector<WatchingModel> moviesList;
    std::vector<WatchingModel> seriesList;
    // Loaded from storage only; nothing adds to it.
    std::vector<WatchingModel> livesList;

    [[nodiscard]] static WatchingState defaultData() { return {}; }
    // The entry of that stream in the list; null where it has none.
    [[nodiscard]] static const WatchingModel *find(const std::vector<WatchingModel> &list,
                                                   std::string_view streamId);
};

// Keeps the continue-watching history of the signed-in account in step with
// storage. An entry watched again moves to the front with its new position.
class WatchingCubit : public StateHolder<WatchingState>
{
    Q_OBJECT
    // Rows with the roles title, image, sliderValue, durationStrm, stream, streamId.
    Q_PROPERTY(RecordListModel *movies READ movies CONSTANT)
    Q_PROPERTY(RecordListModel *series READ series CONSTANT)
    Q_PROPERTY(RecordListModel *lives READ lives CONSTANT)

public:
    explicit WatchingCubit(WatchingLocale &locale, QObject *parent = nullptr);

    // Loads the three lists of the signed-in account.
    QCoro::Task<> initialData();
    // Puts the entry in front of its list in place of any entry of its streamId.
    QCoro::Task<> addMovie(WatchingModel entry);
    QCoro::Task<> addSerie(WatchingModel entry);
    // Forgets the whole history of the signed-in account.
    QCoro::Task<> clearData();

    // For QML: the entry as a script object with its six fields (streamId,
    // image, title, stream: texts; sliderValue, durationStrm: seconds); an
    // entry missing one is logged and ignored.
    Q_INVOKABLE void loadInitialData() { initialData(); }
    Q_INVOKABLE void addMovie(const QVariantMap &entry);
    Q_INVOKABLE void addSerie(const QVariantMap &entry);
    Q_INVOKABLE void clear() { clearData(); }

    [[nodiscard]] WatchingListModel *movies() { return &m_movies; }
    [[nodiscard]] WatchingListModel *series() { return &m_series; }
    [[nodiscard]] WatchingListModel *lives() { return &m_lives; }

private:
    void updateModels();

    WatchingLocale &m_locale;
    WatchingListModel m_movies;
    WatchingListModel m_series;
    WatchingListModel m_lives;
};
