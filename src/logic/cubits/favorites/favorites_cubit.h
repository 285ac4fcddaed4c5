#pragma once

#include "logic/state_holder.h"
#include "repository/models/channel_live.h"
#include "repository/models/channel_movie.h"
#include "repository/models/channel_serie.h"

#include <QAbstractItemModel>
#include <QCoro/QCoroTask>
#include <QJsonObject>
#include <QtQml/qqmlregistration.h>

#include <vector>

class QJSEngine;
class QQmlEngine;

class FavoriteLocale;
class RecordListModel;

// The favourites in memory, most recently added first.
struct FavoritesState
{
    std::vector<ChannelMovie> moviesList;
    std::vector<ChannelSerie> seriesList;
    std::vector<ChannelLive> livesList;

    [[nodiscard]] static FavoritesState defaultData() { return {}; }
};

// Keeps the favourites of the signed-in account in step with storage. The
// screens pass add = true for a record that is not yet a favourite and false
// for one that is, so that their heart toggles.
class FavoritesCubit : public StateHolder<FavoritesState>
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Rows with the roles name, stream_icon, stream_id.
    Q_PROPERTY(QAbstractItemModel *lives READ lives CONSTANT)
    // Rows with the roles name, stream_icon, stream_id.
    Q_PROPERTY(QAbstractItemModel *movies READ movies CONSTANT)
    // Rows with the roles name, cover, series_id.
    Q_PROPERTY(QAbstractItemModel *series READ series CONSTANT)

public:
    // The application's one instance, for QML.
    static FavoritesCubit *create(QQmlEngine *, QJSEngine *);

    FavoritesCubit(FavoriteLocale &locale, QObject *parent = nullptr);

    // Loads the three lists of the signed-in account.
    QCoro::Task<> initialData();
    // Puts the record in front (add) or drops every record with its id.
    QCoro::Task<> addLive(ChannelLive live, bool add);
    QCoro::Task<> addMovie(ChannelMovie movie, bool add);
    QCoro::Task<> addSerie(ChannelSerie serie, bool add);

    // For QML: the record as its JSON object; a shape the record rejects is
    // logged and ignored.
    Q_INVOKABLE void loadInitialData() { initialData(); }
    Q_INVOKABLE void addLive(const QJsonObject &live, bool add);
    Q_INVOKABLE void addMovie(const QJsonObject &movie, bool add);
    Q_INVOKABLE void addSerie(const QJsonObject &serie, bool add);

    Q_INVOKABLE bool isFavoriteLive(const QString &streamId) const;
    Q_INVOKABLE bool isFavoriteMovie(const QString &streamId) const;
    Q_INVOKABLE bool isFavoriteSerie(const QString &seriesId) const;

    // The stored record of a row, for the screens it opens.
    Q_INVOKABLE QJsonObject liveAt(int row) const;
    Q_INVOKABLE QJsonObject movieAt(int row) const;
    Q_INVOKABLE QJsonObject serieAt(int row) const;

    [[nodiscard]] QAbstractItemModel *lives() const;
    [[nodiscard]] QAbstractItemModel *movies() const;
    [[nodiscard]] QAbstractItemModel *series() const;

private:
    void updateModels();

    FavoriteLocale &m_locale;
    RecordListModel *m_lives;
    RecordListModel *m_movies;
    RecordListModel *m_series;
};
