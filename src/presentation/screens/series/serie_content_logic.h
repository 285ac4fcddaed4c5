#pragma once

#include "logic/models/record_handle.h"
#include "presentation/screens/series/serie_details_handle.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

class FavoritesCubit;

// What the series details screen decides: the details request, made once
// when the screen is complete, the fields shown from its answer, and the
// favourite heart of the catalogue record. An answer without info shows the
// catalogue record's name, poster, rating and plot, the other fields as null.
class SerieContentLogic : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString seriesId READ seriesId WRITE setSeriesId NOTIFY seriesIdChanged)
    Q_PROPERTY(RecordHandle serie READ serie WRITE setSerie NOTIFY serieChanged)
    Q_PROPERTY(FavoritesCubit *favorites READ favorites WRITE setFavorites NOTIFY favoritesChanged)
    Q_PROPERTY(bool favorite READ favorite NOTIFY favoriteChanged)
    // "loading", "failed" (the request gave nothing) or "loaded".
    Q_PROPERTY(QString status READ status NOTIFY loaded)
    Q_PROPERTY(SerieDetailsHandle details READ details NOTIFY loaded)
    Q_PROPERTY(QString name READ name NOTIFY loaded)
    Q_PROPERTY(QString cover READ cover NOTIFY loaded)
    Q_PROPERTY(QString rating READ rating NOTIFY loaded)
    Q_PROPERTY(QString director READ director NOTIFY loaded)
    Q_PROPERTY(QString releaseDate READ releaseDate NOTIFY loaded)
    Q_PROPERTY(QString cast READ cast NOTIFY loaded)
    Q_PROPERTY(QString genre READ genre NOTIFY loaded)
    Q_PROPERTY(QString plot READ plot NOTIFY loaded)
    Q_PROPERTY(QStringList backdrops READ backdrops NOTIFY loaded)
    // The trailer's id; "" where there is none.
    Q_PROPERTY(QString trailer READ trailer NOTIFY loaded)
    // Some season has an episode: "watch Now" leads somewhere.
    Q_PROPERTY(bool hasEpisodes READ hasEpisodes NOTIFY loaded)

public:
    explicit SerieContentLogic(QObject *parent = nullptr);

    void classBegin() override {}
    void componentComplete() override;

    [[nodiscard]] QString seriesId() const { return m_seriesId; }
    void setSeriesId(const QString &seriesId);
    [[nodiscard]] RecordHandle serie() const { return m_serie; }
    void setSerie(const RecordHandle &serie);
    [[nodiscard]] FavoritesCubit *favorites() const { return m_favorites; }
    void setFavorites(FavoritesCubit *favorites);
    [[nodiscard]] bool favorite() const { return m_favorite; }

    [[nodiscard]] QString status() const;
    [[nodiscard]] SerieDetailsHandle details() const { return m_details; }
    [[nodiscard]] QString name() const;
    [[nodiscard]] QString cover() const;
    [[nodiscard]] QString rating() const;
    [[nodiscard]] QString director() const;
    [[nodiscard]] QString releaseDate() const;
    [[nodiscard]] QString cast() const;
    [[nodiscard]] QString genre() const;
    [[nodiscard]] QString plot() const;
    [[nodiscard]] QStringList backdrops() const { return m_details.backdrops(); }
    [[nodiscard]] QString trailer() const;
    [[nodiscard]] bool hasEpisodes() const;

    // The heart was pressed: adds the series, or removes it where it is a favourite.
    Q_INVOKABLE void toggleFavorite();

signals:
    void seriesIdChanged();
    void serieChanged();
    void favoritesChanged();
    void favoriteChanged();
    void loaded();

private:
    QCoro::Task<> load();
    void updateFavorite();
    [[nodiscard]] const InfoSerie *info() const;
    // A field of the info; of the catalogue record (where it has one) or
    // null without info.
    // Addresses are whole; texts shown are cut to maxBytes.
    [[nodiscard]] QString field(std::string_view (InfoSerie::*read)() const,
                                std::string_view (ChannelSerie::*fallback)() const,
                                std::size_t maxBytes = std::string_view::npos) const;

    QString m_seriesId;
    RecordHandle m_serie;
    QPointer<FavoritesCubit> m_favorites;
    QMetaObject::Connection m_favoritesConnection;
    bool m_favorite = false;
    bool m_started = false;
    bool m_finished = false;
    SerieDetailsHandle m_details;
};
