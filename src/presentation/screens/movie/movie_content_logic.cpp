/*
 * Gathers what a movie's page shows and does from two sources: the catalogue record given by
 * setMovie() and the details that load() fetches once the component is complete. Texts come from
 * the details where they exist, and name, poster and rating can fall back to the record. Progress
 * and the favourite mark are looked up in the two cubits by the record's id and follow their
 * stateChanged signals. startWatching() makes the address and keeps it, and playerClosed() records
 * it with the position, so the first has to come before the second.
 */
#include "presentation/screens/movie/movie_content_logic.h"

#include "helpers/helpers.h"
#include "helpers/log.h"
#include "logic/blocs/auth/auth_bloc.h"
#include "logic/cubits/favorites/favorites_cubit.h"
#include "logic/cubits/watch/watching_cubit.h"
#include "logic/models/record_list_model.h"
#include "presentation/screens/player/player_result.h"
#include "presentation/screens/refused_stream.h"
#include "repository/api/iptv.h"
#include "repository/api/stream_urls.h"
#include "repository/models/channel_movie.h"
#include "repository/models/json_text.h"
#include "repository/models/record_lists.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace {

// The details of a movie whose answer had no movie data, as far as the
// catalogue record tells them: its id and extension.
MovieDetail catalogueDetail(const ChannelMovie *movie)
{
    // Builds JSON text and has readMovieDetail() parse it, giving
    // {"movie_data":{"stream_id":"42","container_extension":"mkv"}} for a movie 42 in mkv. A
    // missing field is left out, and without a movie the inner object is empty.
    nlohmann::json data = nlohmann::json::object();
    if (movie && movie->stream_id())
        data["stream_id"] = std::string(*movie->stream_id());
    if (movie && movie->container_extension())
        data["container_extension"] = std::string(*movie->container_extension());
    return readMovieDetail(nlohmann::json{{"movie_data", data}}.dump());
}

} // namespace

MovieContentLogic::MovieContentLogic(QObject *parent) : QObject(parent) {}

void MovieContentLogic::componentComplete()
{
    // QML has set the element's initial properties by now, so load() finds m_streamId filled in.
    load();
}

QCoro::Task<> MovieContentLogic::load()
{
    // The page may be closed while the request runs; members must not be touched after the await
    // in that case.
    QPointer<MovieContentLogic> self(this);
    std::optional<MovieDetail> detail = co_await IpTvApi::getMovieDetails(m_streamId);
    if (!self)
        co_return;
    // An empty answer is kept as it is: with m_loading false, status() turns it into "failed".
    m_detail = std::move(detail);
    m_loading = false;
    emit changed();
}

void MovieContentLogic::setMovie(const RecordHandle &movie)
{
    m_movie = movie;
    updateFavorite();
    // The stored position is looked up by the movie's id, so another movie means another progress.
    emit progressChanged();
}

void MovieContentLogic::setWatching(WatchingCubit *watching)
{
    if (m_watching == watching)
        return;
    // Without this, a replaced cubit would go on announcing progress that is no longer read from
    // it.
    if (m_watching)
        disconnect(m_watching, nullptr, this, nullptr);
    m_watching = watching;
    if (m_watching)
        connect(m_watching, &WatchingCubit::stateChanged, this,
                &MovieContentLogic::progressChanged);
    emit progressChanged();
}

std::optional<WatchPoint> MovieContentLogic::stored() const
{
    const auto *movie = m_movie.get<ChannelMovie>();
    if (!m_watching || !movie)
        return std::nullopt;
    // Recorded under the catalogue record's id, as playerClosed() does.
    const WatchingModel *entry =
        WatchingState::find(m_watching->state()->moviesList, movie->stream_id().value_or(nullText));
    if (!entry)
        return std::nullopt;
    return WatchPoint{entry->sliderValue(), entry->durationStrm()};
}

double MovieContentLogic::progress() const
{
    const std::optional<WatchPoint> point = stored();
    // A movie with no history entry counts as not begun: share 0 here, unwatched in watched() and
    // position 0 in resumePosition().
    return point ? watchedShare(point->position, point->duration) : 0;
}

bool MovieContentLogic::watched() const
{
    const std::optional<WatchPoint> point = stored();
    return point && point->finished();
}

int MovieContentLogic::resumePosition() const
{
    const std::optional<WatchPoint> point = stored();
    return point ? point->resumeAt() : 0;
}

void MovieContentLogic::setFavorites(FavoritesCubit *favorites)
{
    if (m_favorites == favorites)
        return;
    if (m_favorites)
        disconnect(m_favorites, nullptr, this, nullptr);
    m_favorites = favorites;
    if (m_favorites)
        connect(m_favorites, &FavoritesCubit::stateChanged, this,
                &MovieContentLogic::updateFavorite);
    // The new cubit may already hold this movie, and its signal comes only with its next change.
    updateFavorite();
}

void MovieContentLogic::updateFavorite()
{
    const auto *movie = m_movie.get<ChannelMovie>();
    bool favorite = false;
    if (m_favorites && movie) {
        const auto &movies = m_favorites->state()->moviesList;
        // Plain comparison of the optional ids: two missing ids are equal.
        favorite = std::any_of(movies.begin(), movies.end(), [movie](const ChannelMovie &other) {
            return other.stream_id() == movie->stream_id();
        });
    }
    // The cubit's state also changes for other records, so the signal is sent only when this
    // movie's mark really flips.
    if (favorite != m_favorite) {
        m_favorite = favorite;
        emit favoriteChanged();
    }
}

void MovieContentLogic::toggleFavorite()
{
    // m_favorite is not flipped here: it follows when the cubit's stateChanged runs
    // updateFavorite(), so the mark shows what the cubit holds.
    if (m_favorites && m_movie.get<ChannelMovie>())
        m_favorites->addMovie(m_movie, !m_favorite);
}

QString MovieContentLogic::status() const
{
    if (m_loading)
        return QStringLiteral("loading");
    return m_detail ? QStringLiteral("loaded") : QStringLiteral("failed");
}

const Info *MovieContentLogic::info() const
{
    // The pointer leads into m_detail and is valid only until that is replaced, so callers use it
    // at once and do not keep it.
    return m_detail && m_detail->info() ? &*m_detail->info() : nullptr;
}

QString MovieContentLogic::infoText(std::optional<std::string_view> (Info::*field)() const,
                                    std::size_t maxBytes) const
{
    const Info *details = info();
    // `field` is a pointer to one of Info's getters: with &Info::director this calls
    // details->director(). Without details the text is empty.
    return details ? displayText((details->*field)(), maxBytes) : QString();
}

QString MovieContentLogic::name() const
{
    // The presence of movie_data decides the source, not that of a name in it: the catalogue's
    // name is used only when the whole block is missing.
    if (m_detail && m_detail->movie_data())
        return displayText(m_detail->movie_data()->name(), kShownLineBytes);
    const auto *movie = m_movie.get<ChannelMovie>();
    return movie ? displayText(movie->name(), kShownLineBytes) : QString();
}

QString MovieContentLogic::poster() const
{
    if (info())
        return infoText(&Info::movie_image);
    const auto *movie = m_movie.get<ChannelMovie>();
    return movie ? displayText(movie->stream_icon()) : QString();
}

QString MovieContentLogic::rating() const
{
    const auto *movie = m_movie.get<ChannelMovie>();
    // Once details exist their rating counts, even a missing one, which is then shown as "0" and
    // not taken from the record.
    const std::optional<std::string_view> text =
        info() ? info()->rating() : (movie ? movie->rating() : std::nullopt);
    return text ? displayText(*text) : QStringLiteral("0");
}

QString MovieContentLogic::director() const
{
    return infoText(&Info::director, kShownLineBytes);
}

QString MovieContentLogic::releaseDate() const
{
    const Info *details = info();
    // The leading :: selects the helper function; a plain releaseDate would find this method,
    // which takes no argument.
    if (!details || !details->releasedate())
        return ::releaseDate(std::nullopt);
    return ::releaseDate(displayText(*details->releasedate()));
}

QString MovieContentLogic::duration() const
{
    return infoText(&Info::duration, kShownLineBytes);
}

QString MovieContentLogic::cast() const
{
    return infoText(&Info::cast, kShownParagraphBytes);
}

QString MovieContentLogic::genre() const
{
    return infoText(&Info::genre, kShownLineBytes);
}

QString MovieContentLogic::plot() const
{
    return infoText(&Info::plot, kShownParagraphBytes);
}

QString MovieContentLogic::trailer() const
{
    return infoText(&Info::youtube_trailer);
}

QStringList MovieContentLogic::backdrops() const
{
    QStringList pictures;
    if (const Info *details = info())
        for (const std::string &address : details->backdrop_path())
            pictures.append(QString::fromStdString(address));
    return pictures;
}

QString MovieContentLogic::startWatching()
{
    const auto *signedIn = m_auth ? std::get_if<AuthSuccess>(m_auth->state().get()) : nullptr;
    if (!signedIn || !m_detail)
        return {};
    try {
        // An answer without movie_data has no id or extension to build from, so the catalogue
        // record supplies them.
        const StreamAddress address =
            m_detail->movie_data()
                ? movieStreamUrl(signedIn->user, *m_detail)
                : movieStreamUrl(signedIn->user, catalogueDetail(m_movie.get<ChannelMovie>()));
        // The log gets logText and not the url, which is built with the account's data.
        writeLog(QStringLiteral("URL: ") + QString::fromStdString(address.logText));
        // Kept for playerClosed(), which stores it in the history entry.
        m_address = QString::fromStdString(address.url);
        return m_address;
    } catch (const StreamAddressError &error) {
        reportRefusedStream(error);
        return {};
    }
}

void MovieContentLogic::playerClosed(const QVariant &result)
{
    writeLog(QStringLiteral("DATA: ") + playerResultText(result));
    const QVariantList pair = result.toList();
    // Anything but a [position, duration] pair, such as the undefined of a player closed early,
    // records nothing.
    if (pair.size() != 2)
        return;
    const double position = pair.at(0).toDouble();
    const double duration = pair.at(1).toDouble();
    const auto *movie = m_movie.get<ChannelMovie>();
    if (!m_watching || !movie)
        return;
    // A movie without an id is filed under nullText, the same key stored() searches for; the two
    // must change together or progress is no longer found.
    m_watching->addMovie(
        WatchingModel(movie->stream_id().value_or(nullText), movie->stream_icon().value_or(""),
                      movie->name().value_or(""), position, duration, m_address.toStdString()));
}
