/*
 * Mirrors the player's tracks as two lists that screens can show. Each change signal of the
 * current player runs readTracks(), which builds both lists anew and publishes them only if they
 * differ. A choice goes to the player alone; the lists follow when the player next reports a
 * change.
 */
#include "presentation/player_tracks.h"

#include "platform/media_player.h"

namespace {

// Language "en" and title "Stereo" give "en · Stereo"; with both empty, id 3 gives "Track 3".
QString trackLabel(const MediaPlayer::Track &track)
{
    QStringList parts;
    for (const QString &part : {track.language, track.title})
        if (!part.isEmpty())
            parts.append(part);
    return parts.isEmpty() ? QStringLiteral("Track %1").arg(track.id)
                           : parts.join(QStringLiteral(" · "));
}

QVariantMap trackEntry(qlonglong id, const QString &label, bool selected)
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("label"), label},
            {QStringLiteral("selected"), selected}};
}

} // namespace

void PlayerTracks::setPlayer(MediaPlayer *player)
{
    if (m_player == player)
        return;
    if (m_player)
        disconnect(m_player, nullptr, this, nullptr);
    m_player = player;
    if (player)
        connect(player, &MediaPlayer::changed, this, &PlayerTracks::readTracks);
    emit playerChanged();
    readTracks();
}

// A single audio track is no choice, while a single subtitle track makes two entries and is one.
bool PlayerTracks::hasChoice() const
{
    // The subtitles' list holds "Off" besides the tracks.
    return m_audio.size() > 1 || m_subtitles.size() > 1;
}

void PlayerTracks::chooseAudio(qlonglong id)
{
    if (m_player)
        m_player->selectTrack(MediaPlayer::Track::Kind::Audio, id);
}

void PlayerTracks::chooseSubtitle(qlonglong id)
{
    if (m_player)
        m_player->selectTrack(MediaPlayer::Track::Kind::Subtitle, id);
}

void PlayerTracks::readTracks()
{
    QVariantList audio;
    QVariantList subtitles;
    bool subtitleShown = false;
    if (m_player) {
        for (const MediaPlayer::Track &track : m_player->tracks()) {
            const QVariantMap entry = trackEntry(track.id, trackLabel(track), track.selected);
            if (track.kind == MediaPlayer::Track::Kind::Audio) {
                audio.append(entry);
            } else {
                subtitles.append(entry);
                subtitleShown = subtitleShown || track.selected;
            }
        }
    }
    // "Off" is selected when no subtitle track is; without subtitle tracks it is left out.
    if (!subtitles.isEmpty())
        subtitles.prepend(trackEntry(0, QStringLiteral("Off"), !subtitleShown));
    // The player's signal also covers values such as its position, so a read may find nothing new;
    // comparing spares the views a rebuild.
    if (audio == m_audio && subtitles == m_subtitles)
        return;
    m_audio = std::move(audio);
    m_subtitles = std::move(subtitles);
    emit tracksChanged();
}
