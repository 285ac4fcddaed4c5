#pragma once

#include "logic/cubits/favorites/favorites_cubit.h"
#include "logic/models/record_handle.h"
#include "presentation/widgets/library/watch_progress.h"
#include "repository/models/movie_detail.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

#include <optional>

class AuthBloc;
class WatchingCubit;

// What the movie details screen decides: it asks for the movie's details once,
// gives the texts shown, builds the stream address for "watch Now" and turns
// the player's result into a continue-watching entry. Where the answer has no
// info, the catalogue record's name, poster and rating stand in; where it has
// no movie data, the address uses the catalogue record's id and extension.
class MovieContentLogic : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(AuthBloc *auth MEMBER m_auth)
    Q_PROPERTY(WatchingCubit *watching READ watching WRITE setWatching)
    Q_PROPERTY(FavoritesCubit *favorites READ favorites WRITE setFavorites)
    // The id the details are asked for, and the catalogue record.
    Q_PROPERTY(QString streamId MEMBER m_streamId)
    Q_PROPERTY(RecordHandle movie READ movie WRITE setMovie)
    // "loading", "failed" or "loaded".
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(bool favorite READ favorite NOTIFY favoriteChanged)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString poster READ poster NOTIFY changed)
    Q_PROPERTY(QString rating READ rating NOTIFY changed)
    Q_PROPERTY(QString director READ director NOTIFY changed)
    Q_PROPERTY(QString releaseDate READ releaseDate NOTIFY changed)
    Q_PROPERTY(QString duration READ duration NOTIFY changed)
    Q_PROPERTY(QString cast READ cast NOTIFY changed)
    Q_PROPERTY(QString genre READ genre NOTIFY changed)
    Q_PROPERTY(QString plot READ plot NOTIFY changed)
    Q_PROPERTY(QString trailer READ trailer NOTIFY changed)
    Q_PROPERTY(QStringList backdrops READ backdrops NOTIFY changed)
    // The stored progress of the movie: the share seen (0 none), whether it
    // was seen to the end, and the second "watch Now" offers to resume from
    // (0: it plays from the beginning without asking).
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)
    Q_PROPERTY(bool watched READ watched NOTIFY progressChanged)
    Q_PROPERTY(int resumePosition READ resumePosition NOTIFY progressChanged)

public:
    explicit MovieContentLogic(QObject *parent = nullptr);

    void classBegin() override {}
    // The details are asked for once, when the screen is made.
    void componentComplete() override;

    [[nodiscard]] RecordHandle movie() const { return m_movie; }
    void setMovie(const RecordHandle &movie);
    [[nodiscard]] WatchingCubit *watching() const { return m_watching; }
    void setWatching(WatchingCubit *watching);
    [[nodiscard]] FavoritesCubit *favorites() const { return m_favorites; }
    void setFavorites(FavoritesCubit *favorites);

    [[nodiscard]] QString status() const;
    [[nodiscard]] bool favorite() const { return m_favorite; }
    [[nodiscard]] QString name() const;
    [[nodiscard]] QString poster() const;
    [[nodiscard]] QString rating() const;
    [[nodiscard]] QString director() const;
    [[nodiscard]] QString releaseDate() const;
    [[nodiscard]] QString duration() const;
    [[nodiscard]] QString cast() const;
    [[nodiscard]] QString genre() const;
    [[nodiscard]] QString plot() const;
    [[nodiscard]] QString trailer() const;
    [[nodiscard]] QStringList backdrops() const;
    [[nodiscard]] double progress() const;
    [[nodiscard]] bool watched() const;
    [[nodiscard]] int resumePosition() const;

    // "watch Now": the movie's address for the signed-in account (logged
    // without its password), "" without an account or details.
    Q_INVOKABLE QString startWatching();
    // The player closed with null or [position, duration]: logged, and a
    // result goes to the continue-watching history.
    Q_INVOKABLE void playerClosed(const QVariant &result);
    // The heart: adds the catalogue record, or removes it when it is one.
    Q_INVOKABLE void toggleFavorite();

signals:
    void changed();
    void favoriteChanged();
    void progressChanged();

private:
    QCoro::Task<> load();
    void updateFavorite();
    // The movie's entry in the continue-watching history.
    [[nodiscard]] std::optional<WatchPoint> stored() const;
    [[nodiscard]] const Info *info() const;
    // Addresses are whole; texts shown are cut to maxBytes.
    [[nodiscard]] QString infoText(std::optional<std::string_view> (Info::*field)() const,
                                   std::size_t maxBytes = std::string_view::npos) const;

    QPointer<AuthBloc> m_auth;
    QPointer<WatchingCubit> m_watching;
    QPointer<FavoritesCubit> m_favorites;
    QString m_streamId;
    RecordHandle m_movie;
    bool m_loading = true;
    std::optional<MovieDetail> m_detail;
    bool m_favorite = false;
    // The address of the player last opened, password included.
    QString m_address;
};
