/*
 * Turns a season and an episode position into rows for the episode model, a request for the player
 * and, after the player closes, a history entry. The details and the selected season decide what
 * seasonEpisodes() returns; the model is filled from that vector and play() looks its position up
 * in the same one. play() leaves a snapshot in m_playing and finished() takes it out, so a result
 * is recorded only after a play() that got that far.
 */
#include "presentation/screens/series/serie_seasons_logic.h"

#include "helpers/helpers.h"
#include "helpers/log.h"
#include "logic/blocs/auth/auth_bloc.h"
#include "logic/cubits/watch/watching_cubit.h"
#include "logic/models/record_list_model.h"
#include "presentation/screens/player/player_result.h"
#include "presentation/screens/refused_stream.h"
#include "presentation/widgets/library/watch_progress.h"
#include "repository/api/stream_urls.h"

SerieSeasonsLogic::SerieSeasonsLogic(QObject *parent) : QObject(parent) {}

void SerieSeasonsLogic::setDetails(const SerieDetailsHandle &details)
{
    // Handles compare by shared pointer, not by content: the same series read again counts as new
    // and puts the selection back to season 0.
    if (m_details == details)
        return;
    m_details = details;
    m_selectedSeason = 0;
    // Must follow both assignments above, since seasonEpisodes() reads them; without details the
    // model is given null.
    m_episodes.setEpisodes(seasonEpisodes());
    emit detailsChanged();
    emit selectedSeasonChanged();
}

void SerieSeasonsLogic::setAuth(AuthBloc *auth)
{
    if (m_auth == auth)
        return;
    m_auth = auth;
    emit authChanged();
}

void SerieSeasonsLogic::setWatching(WatchingCubit *watching)
{
    if (m_watching == watching)
        return;
    // Otherwise the old cubit's changes would go on refreshing the history beside those of the new
    // one.
    if (m_watching)
        disconnect(m_watching, nullptr, this, nullptr);
    m_watching = watching;
    const auto followHistory = [this] {
        m_episodes.setHistory(m_watching ? m_watching->state() : nullptr);
    };
    if (m_watching)
        connect(m_watching, &WatchingCubit::stateChanged, this, followHistory);
    // The signal tells only of later changes, so the present state is taken over here; without a
    // cubit the model gets a null history.
    followHistory();
    emit watchingChanged();
}

QStringList SerieSeasonsLogic::seasons() const
{
    QStringList keys;
    // No entry is skipped, so an index in this list is the position selectSeason() takes.
    if (const SerieDetails *details = m_details.get())
        for (const auto &[key, episodes] : details->episodes())
            keys.append(displayText(std::string_view(key), kShownLineBytes));
    return keys;
}

// Null without details or for a position past the end, such as position 0 of a series with no
// seasons. The pointer reaches into the shared details and is good only while a handle keeps them.
const std::vector<Episode> *SerieSeasonsLogic::seasonEpisodes() const
{
    const SerieDetails *details = m_details.get();
    if (!details || m_selectedSeason < 0 ||
        static_cast<std::size_t>(m_selectedSeason) >= details->episodes().size())
        return nullptr;
    return &details->episodes()[static_cast<std::size_t>(m_selectedSeason)].second;
}

void SerieSeasonsLogic::selectSeason(int position)
{
    const SerieDetails *details = m_details.get();
    // With 3 seasons, 0 to 2 can be selected; 3 or -1 leaves the selection as it was.
    if (position == m_selectedSeason || position < 0 || !details ||
        static_cast<std::size_t>(position) >= details->episodes().size())
        return;
    m_selectedSeason = position;
    m_episodes.setEpisodes(seasonEpisodes());
    emit selectedSeasonChanged();
}

void SerieSeasonsLogic::highlightEpisode(int position)
{
    if (position == m_highlightedEpisode)
        return;
    m_highlightedEpisode = position;
    emit highlightedEpisodeChanged();
}

QVariantMap SerieSeasonsLogic::play(int position)
{
    const std::vector<Episode> *episodes = seasonEpisodes();
    const auto *signedIn = m_auth ? std::get_if<AuthSuccess>(m_auth->state().get()) : nullptr;
    if (!episodes || position < 0 || static_cast<std::size_t>(position) >= episodes->size() ||
        !signedIn)
        return {};
    // Moved before the address is built, so the highlight stays on this episode even when its
    // address is refused.
    highlightEpisode(position);
    const Episode &episode = (*episodes)[static_cast<std::size_t>(position)];
    StreamAddress address;
    try {
        address = episodeStreamUrl(signedIn->user, episode);
    } catch (const StreamAddressError &error) {
        reportRefusedStream(error);
        return {};
    }
    writeLog(QStringLiteral("Link: ") + QString::fromStdString(address.logText));

    const std::optional<InfoSerie> &serieInfo = m_details.get()->info();
    // The choice hangs on whether the episode has info, not on whether its picture text is empty.
    const QString image = episode.info()
                              ? displayText(episode.info()->movie_image())
                              : (serieInfo ? displayText(serieInfo->cover()) : QString());
    // Kept as strings of its own: the season or the details may change before the player's result
    // arrives.
    m_playing = Playing{displayText(episode.id()), image, displayText(episode.title()),
                        QString::fromStdString(address.url)};
    const WatchingModel *stored = m_episodes.stored(position);
    const int resumeAt =
        stored ? WatchPoint{stored->sliderValue(), stored->durationStrm()}.resumeAt() : 0;
    return {{QStringLiteral("link"), m_playing->address},
            {QStringLiteral("title"), displayText(episode.title(), kShownLineBytes)},
            {QStringLiteral("resumePosition"), resumeAt}};
}

void SerieSeasonsLogic::finished(const QVariant &result)
{
    const QVariantList pair = result.toList();
    writeLog(QStringLiteral("DATA: ") + playerResultText(result));
    // Emptied before the checks, so one play() records at most one entry and an undefined result
    // drops the waiting episode too.
    const std::optional<Playing> playing = std::exchange(m_playing, std::nullopt);
    if (!playing || pair.size() != 2 || !m_watching)
        return;
    m_watching->addSerie(WatchingModel(
        playing->streamId.toStdString(), playing->image.toStdString(), playing->title.toStdString(),
        pair[0].toDouble(), pair[1].toDouble(), playing->address.toStdString()));
}
