/*
 * Requests the series details once and derives the shown fields from the answer, with the
 * catalogue record as fallback. The getters compute their values on each read, and the loaded()
 * signal tells QML to read them again, both when the answer arrives and when the record changes.
 * The favourite flag runs separately: it is recomputed when the cubit, its state or the record
 * changes, and is announced only when it differs.
 */
#include "presentation/screens/series/serie_content_logic.h"

#include "helpers/helpers.h"
#include "logic/cubits/favorites/favorites_cubit.h"
#include "logic/models/record_list_model.h"
#include "repository/api/iptv.h"

#include <algorithm>

SerieContentLogic::SerieContentLogic(QObject *parent) : QObject(parent) {}

void SerieContentLogic::componentComplete()
{
    // QML calls this after the initial properties are set, so the request finds the series id in
    // place.
    load();
}

QCoro::Task<> SerieContentLogic::load()
{
    if (m_started)
        co_return;
    // Set before the wait, so a second call during the request returns without asking again.
    m_started = true;
    QPointer<SerieContentLogic> self(this);
    std::optional<SerieDetails> details = co_await IpTvApi::getSerieDetails(m_seriesId);
    if (!self)
        co_return;
    // Set even when the answer is empty; this is what moves the status from "loading" to "failed".
    m_finished = true;
    if (details)
        m_details = SerieDetailsHandle(std::move(*details));
    emit loaded();
}

void SerieContentLogic::setSeriesId(const QString &seriesId)
{
    if (m_seriesId == seriesId)
        return;
    m_seriesId = seriesId;
    emit seriesIdChanged();
}

void SerieContentLogic::setSerie(const RecordHandle &serie)
{
    m_serie = serie;
    emit serieChanged();
    // Name, cover, rating and plot may come from this record and are notified through loaded(), so
    // it is emitted here although no details arrived.
    emit loaded();
    updateFavorite();
}

void SerieContentLogic::setFavorites(FavoritesCubit *favorites)
{
    if (m_favorites == favorites)
        return;
    // Without this the former cubit would go on triggering updateFavorite() after being replaced.
    disconnect(m_favoritesConnection);
    m_favorites = favorites;
    if (favorites)
        m_favoritesConnection = connect(favorites, &FavoritesCubit::stateChanged, this,
                                        &SerieContentLogic::updateFavorite);
    emit favoritesChanged();
    updateFavorite();
}

void SerieContentLogic::updateFavorite()
{
    const ChannelSerie *serie = m_serie.get<ChannelSerie>();
    // A missing cubit or a record that is no series counts as not a favourite.
    const bool favorite =
        m_favorites && serie && m_favorites->isFavoriteSerie(displayText(serie->series_id()));
    if (favorite == m_favorite)
        return;
    m_favorite = favorite;
    emit favoriteChanged();
}

void SerieContentLogic::toggleFavorite()
{
    // The flag is not flipped here; updateFavorite() does that once the cubit signals its new
    // state.
    if (m_favorites)
        m_favorites->addSerie(m_serie, !m_favorite);
}

QString SerieContentLogic::status() const
{
    if (!m_finished)
        return QStringLiteral("loading");
    return m_details.valid() ? QStringLiteral("loaded") : QStringLiteral("failed");
}

const InfoSerie *SerieContentLogic::info() const
{
    const SerieDetails *details = m_details.get();
    // The pointer leads into the held details, so use it at once and do not store it.
    return details && details->info() ? &*details->info() : nullptr;
}

QString SerieContentLogic::field(std::string_view (InfoSerie::*read)() const,
                                 std::string_view (ChannelSerie::*fallback)() const,
                                 std::size_t maxBytes) const
{
    // Once there is info it decides alone: an empty field in it does not fall back to the
    // catalogue record.
    if (const InfoSerie *serieInfo = info())
        return displayText((serieInfo->*read)(), maxBytes);
    const ChannelSerie *serie = m_serie.get<ChannelSerie>();
    // Without info, a field with no fallback, such as the director, gives the literal text "null",
    // also while loading.
    return fallback && serie ? displayText((serie->*fallback)(), maxBytes) : QStringLiteral("null");
}

QString SerieContentLogic::name() const
{
    return field(&InfoSerie::name, &ChannelSerie::name, kShownLineBytes);
}

QString SerieContentLogic::cover() const
{
    return field(&InfoSerie::cover, &ChannelSerie::cover);
}

QString SerieContentLogic::rating() const
{
    return field(&InfoSerie::rating, &ChannelSerie::rating);
}

QString SerieContentLogic::director() const
{
    return field(&InfoSerie::director, nullptr, kShownLineBytes);
}

// The leading :: calls the free function; the bare name would find this member, which takes no
// argument.
QString SerieContentLogic::releaseDate() const
{
    // Shown as the movie details show theirs.
    return ::releaseDate(field(&InfoSerie::releaseDate, nullptr, kShownLineBytes));
}

QString SerieContentLogic::cast() const
{
    return field(&InfoSerie::cast, nullptr, kShownParagraphBytes);
}

QString SerieContentLogic::genre() const
{
    return field(&InfoSerie::genre, nullptr, kShownParagraphBytes);
}

QString SerieContentLogic::plot() const
{
    return field(&InfoSerie::plot, &ChannelSerie::plot, kShownParagraphBytes);
}

QString SerieContentLogic::trailer() const
{
    const InfoSerie *serieInfo = info();
    // Empty instead of "null" without info, so QML can test for a missing trailer.
    return serieInfo ? displayText(serieInfo->youtube_trailer()) : QString();
}

bool SerieContentLogic::hasEpisodes() const
{
    const SerieDetails *details = m_details.get();
    // Seasons with empty lists do not count: two seasons without episodes give false.
    return details && std::any_of(details->episodes().begin(), details->episodes().end(),
                                  [](const auto &season) { return !season.second.empty(); });
}
