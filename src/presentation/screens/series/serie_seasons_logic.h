#pragma once

#include "presentation/screens/series/episode_list_model.h"
#include "presentation/screens/series/serie_details_handle.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

class AuthBloc;
class WatchingCubit;

// What the seasons and episodes screen decides: the seasons in the answer's
// order, the selected season's episodes, the highlighted episode (kept across
// seasons, so it may point past a shorter one), the address an episode plays
// from, and the watching entry recorded from the player's result.
class SerieSeasonsLogic : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(SerieDetailsHandle details READ details WRITE setDetails NOTIFY detailsChanged)
    // The account that episode addresses are made from (its AuthSuccess state).
    Q_PROPERTY(AuthBloc *auth READ auth WRITE setAuth NOTIFY authChanged)
    // Where the results of the player are recorded.
    Q_PROPERTY(WatchingCubit *watching READ watching WRITE setWatching NOTIFY watchingChanged)
    Q_PROPERTY(QStringList seasons READ seasons NOTIFY detailsChanged)
    Q_PROPERTY(QStringList backdrops READ backdrops NOTIFY detailsChanged)
    Q_PROPERTY(
        int selectedSeason READ selectedSeason WRITE selectSeason NOTIFY selectedSeasonChanged)
    Q_PROPERTY(int highlightedEpisode READ highlightedEpisode WRITE highlightEpisode NOTIFY
                   highlightedEpisodeChanged)
    Q_PROPERTY(QAbstractListModel *episodes READ episodes CONSTANT)

public:
    explicit SerieSeasonsLogic(QObject *parent = nullptr);

    [[nodiscard]] SerieDetailsHandle details() const { return m_details; }
    void setDetails(const SerieDetailsHandle &details);
    [[nodiscard]] AuthBloc *auth() const { return m_auth; }
    void setAuth(AuthBloc *auth);
    [[nodiscard]] WatchingCubit *watching() const { return m_watching; }
    void setWatching(WatchingCubit *watching);

    [[nodiscard]] QStringList seasons() const;
    [[nodiscard]] QStringList backdrops() const { return m_details.backdrops(); }
    [[nodiscard]] int selectedSeason() const { return m_selectedSeason; }
    void selectSeason(int position);
    [[nodiscard]] int highlightedEpisode() const { return m_highlightedEpisode; }
    void highlightEpisode(int position);
    [[nodiscard]] QAbstractListModel *episodes() { return &m_episodes; }

    // An episode card was chosen: highlights it and gives what the player is
    // opened with, {link, title, resumePosition} (the second a stored
    // position offers to resume from, 0 for none); nothing without an account
    // or episode. The episode waits for the player's result.
    Q_INVOKABLE QVariantMap play(int position);
    // The player closed with undefined or [position, duration] in seconds.
    Q_INVOKABLE void finished(const QVariant &result);

signals:
    void detailsChanged();
    void authChanged();
    void watchingChanged();
    void selectedSeasonChanged();
    void highlightedEpisodeChanged();

private:
    struct Playing
    {
        QString streamId;
        QString image;
        QString title;
        QString address;
    };

    [[nodiscard]] const std::vector<Episode> *seasonEpisodes() const;

    SerieDetailsHandle m_details;
    QPointer<AuthBloc> m_auth;
    QPointer<WatchingCubit> m_watching;
    int m_selectedSeason = 0;
    int m_highlightedEpisode = 0;
    EpisodeListModel m_episodes;
    std::optional<Playing> m_playing;
};
