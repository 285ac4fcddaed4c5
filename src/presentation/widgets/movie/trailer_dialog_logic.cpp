/*
 * Plays one trailer at a time through a PlayerSession that open() creates and close() destroys.
 * The getters keep no copy of the player's state but read it from the session on each call, so the
 * changed signal is what makes QML read them again. classBegin() has to run before open(), which
 * takes the wake lock from the services stored there.
 */
#include "presentation/widgets/movie/trailer_dialog_logic.h"

#include "helpers/fixed_addresses.h"
#include "platform/media_engine.h"
#include "platform/media_player.h"
#include "platform/platform_services.h"
#include "presentation/screens/player/full_video_screen_logic.h"
#include "presentation/service_directory.h"

#include <QUrl>

QString trailerAddress(const QString &base, const QString &trailerId)
{
    QString address = base;
    // A base ending in "/" or "//" still gives a single slash before the id.
    while (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    // "." and "~" too: "." or ".." would be read as a step in the path.
    const QByteArray segment = QUrl::toPercentEncoding(trailerId, {}, ".~");
    return address + QLatin1Char('/') + QString::fromLatin1(segment);
}

TrailerDialogLogic::TrailerDialogLogic(QObject *parent) : QObject(parent) {}

void TrailerDialogLogic::classBegin()
{
    m_services = &ServiceDirectory::current().platformServices();
}

void TrailerDialogLogic::open(const QString &trailerId)
{
    // Ends the session of an earlier opening, if there is one, before its pointer is replaced.
    close();
    m_session = std::make_unique<PlayerSession>();
    connect(m_session.get(), &PlayerSession::changed, this, &TrailerDialogLogic::changed);
    connect(m_session.get(), &PlayerSession::playerUpdated, this,
            &TrailerDialogLogic::onPlayerUpdated);
    // close() leaves this flag as it was, so a second opening has to clear it or its cover would
    // be gone from the start.
    m_started = false;
    MediaPlayerOptions options = MediaEngine::instance().defaultOptions();
    options.ytdl = true;
    m_session->open(m_services->wakeLock(),
                    trailerAddress(FixedAddresses::current().trailerShortLinkBase, trailerId),
                    options, false);
    emit sessionChanged();
    emit changed();
}

void TrailerDialogLogic::playOrPause()
{
    if (m_session)
        m_session->setPlaying(!playing());
}

void TrailerDialogLogic::close()
{
    if (!m_session)
        return;
    m_session->close();
    // Its player, if any, lives on in the release under way until the engine lets go.
    m_session.reset();
    // Emitted after the reset, so that whoever reads the session now gets null and not the closed
    // one.
    emit sessionChanged();
    emit changed();
}

bool TrailerDialogLogic::playing() const
{
    return m_session && m_session->player() && m_session->player()->playing();
}

double TrailerDialogLogic::progress() const
{
    const MediaPlayer *player = m_session ? m_session->player() : nullptr;
    // A duration of 0 or less would spoil the division; 30 s into 120 s gives 0.25.
    if (!player || player->durationUs() <= 0)
        return 0;
    return static_cast<double>(player->positionUs()) / static_cast<double>(player->durationUs());
}

QString TrailerDialogLogic::positionText() const
{
    const MediaPlayer *player = m_session ? m_session->player() : nullptr;
    if (!player)
        return {};
    const PlayerTimeTexts texts =
        playerTimeTexts(player->value().position, player->value().duration);
    return texts.position + QStringLiteral(" / ") + texts.duration;
}

void TrailerDialogLogic::onPlayerUpdated()
{
    // Only ever set here: a later pause leaves it true, so the cover does not come back.
    if (playing())
        m_started = true;
    emit changed();
}
