#pragma once

#include "logic/state_holder.h"
#include "repository/models/watching.h"

#include <QAbstractItemModel>
#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QtQml/qqmlregistration.h>

#include <vector>

class QJSEngine;
class QQmlEngine;

class WatchingLocale;
class RecordListModel;

// The continue-watching history in memory, most recently watched first.
struct WatchingState
{
    std::vector<WatchingModel> moviesList;
    std::vector<WatchingModel> seriesList;
    // Loaded from storage only; nothing adds to it.
    std::vector<WatchingModel> livesList;

    [[nodiscard]] static WatchingState defaultData() { return {}; }
};

// Keeps the continue-watching history of the signed-in account in step with
// storage. An entry watched again moves to the front with its new position.
class WatchingCubit : public StateHolder<WatchingState>
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Rows with the roles title, image, sliderValue, durationStrm, stream, streamId.
    Q_PROPERTY(QAbstractItemModel *movies READ movies CONSTANT)
    Q_PROPERTY(QAbstractItemModel *series READ series CONSTANT)
    Q_PROPERTY(QAbstractItemModel *lives READ lives CONSTANT)

public:
    // The application's one instance, for QML.
    static WatchingCubit *create(QQmlEngine *, QJSEngine *);

    WatchingCubit(WatchingLocale &locale, QObject *parent = nullptr);

    // Loads the three lists of the signed-in account.
    QCoro::Task<> initialData();
    // Puts the entry in front of its list in place of any entry of its streamId.
    QCoro::Task<> addMovie(WatchingModel entry);
    QCoro::Task<> addSerie(WatchingModel entry);
    // Forgets the whole history of the signed-in account.
    QCoro::Task<> clearData();

    // For QML: the entry as its JSON object; a shape the entry rejects is
    // logged and ignored.
    Q_INVOKABLE void loadInitialData() { initialData(); }
    Q_INVOKABLE void addMovie(const QJsonObject &entry);
    Q_INVOKABLE void addSerie(const QJsonObject &entry);
    Q_INVOKABLE void clear() { clearData(); }

    // The entry of a row, for replaying it.
    Q_INVOKABLE QJsonObject movieAt(int row) const;
    Q_INVOKABLE QJsonObject serieAt(int row) const;

    [[nodiscard]] QAbstractItemModel *movies() const;
    [[nodiscard]] QAbstractItemModel *series() const;
    [[nodiscard]] QAbstractItemModel *lives() const;

private:
    void updateModels();

    WatchingLocale &m_locale;
    RecordListModel *m_movies;
    RecordListModel *m_series;
    RecordListModel *m_lives;
};
