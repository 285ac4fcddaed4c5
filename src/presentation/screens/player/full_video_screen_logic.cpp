/*
 * Runs one playback from open() to leave(). Opening the session starts the volume read and the
 * hide timer, and each playerUpdated signal then refreshes the cached texts, slider position and
 * seekable flag that QML reads. The volume calls and the closing delay are coroutines that can
 * outlast the object, so they hold a QPointer to it and test it after waiting. The platform
 * services must be set, by classBegin() or the second constructor, before open() is called.
 */
#include "presentation/screens/player/full_video_screen_logic.h"

#include "helpers/log.h"
#include "platform/media_engine.h"
#include "platform/media_player.h"
#include "platform/platform_services.h"
#include "platform/system_volume.h"
#include "presentation/service_directory.h"

#include <qcoro/qcorotimer.h>

#include <cmath>

namespace {

// "H:MM:SS", the fraction of the second cut off.
QString clockText(std::chrono::microseconds span)
{
    // 3725 s gives 1 hour, 62 % 60 = 2 minutes and 5 seconds: "1:02:05".
    const long long total = std::chrono::duration_cast<std::chrono::seconds>(span).count();
    return QStringLiteral("%1:%2:%3")
        .arg(total / 3600)
        .arg(total / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(total % 60, 2, 10, QLatin1Char('0'));
}

double wholeSeconds(std::chrono::microseconds span)
{
    return static_cast<double>(std::chrono::duration_cast<std::chrono::seconds>(span).count());
}

} // namespace

PlayerTimeTexts playerTimeTexts(std::chrono::microseconds position,
                                std::chrono::microseconds duration)
{
    PlayerTimeTexts texts{clockText(position), clockText(duration)};
    if (duration < std::chrono::hours(1)) {
        // Sections 1 to 2 leave out the hours, so "0:01:05" becomes "01:05".
        texts.position = texts.position.section(QLatin1Char(':'), 1, 2);
        texts.duration = texts.duration.section(QLatin1Char(':'), 1, 2);
    }
    return texts;
}

QString volumeIcon(double volume)
{
    if (volume < 0.1)
        return QStringLiteral("\uf6a9"); // volume-xmark
    if (volume < 0.7)
        return QStringLiteral("\uf027"); // volume-low
    return QStringLiteral("\uf028");     // volume-high
}

FullVideoScreenLogic::FullVideoScreenLogic(QObject *parent) : QObject(parent)
{
    m_hideTimer.setInterval(kHideInterval);
    // The timer repeats and toggleControls() does not restart it: controls shown again 20 s into
    // an interval hide 10 s later.
    connect(&m_hideTimer, &QTimer::timeout, this, [this] {
        if (m_controlsVisible) {
            m_controlsVisible = false;
            emit changed();
        }
    });
    connect(&m_session, &PlayerSession::playerUpdated, this,
            &FullVideoScreenLogic::onPlayerChanged);
}

FullVideoScreenLogic::FullVideoScreenLogic(PlatformServices &services, QObject *parent)
    : FullVideoScreenLogic(parent)
{
    m_services = &services;
}

void FullVideoScreenLogic::classBegin()
{
    // QML calls this before it sets properties; an object built in C++ gets its services from the
    // constructor instead.
    m_services = &ServiceDirectory::current().platformServices();
}

void FullVideoScreenLogic::open(const QString &link, bool live, int startSeconds)
{
    if (live)
        m_session.setReconnectSchedule(ReconnectSchedule{});
    MediaPlayerOptions options = MediaEngine::instance().defaultOptions();
    options.startSeconds = startSeconds;
    // When the session refuses to open, no volume is read and the hide timer is not started.
    if (!m_session.open(m_services->wakeLock(), link, options, true))
        return;
    // The task is not awaited: a QCoro task starts at once and runs on after its handle is
    // dropped, so a slow volume read does not hold up the rest.
    readVolume();
    m_hideTimer.start();
}

QCoro::Task<> FullVideoScreenLogic::readVolume()
{
    QPointer<FullVideoScreenLogic> self(this);
    QCoro::Task<double> reading = m_services->systemVolume().read();
    try {
        const double volume = co_await reading;
        if (self) {
            m_volume = volume;
            emit changed();
        }
    } catch (const SystemVolumeError &error) {
        writeLog(QStringLiteral("Error: setting: ") + QString::fromUtf8(error.what()));
    }
}

void FullVideoScreenLogic::onPlayerChanged()
{
    const MediaPlayer::Value &value = m_session.player()->value();
    // Cleared by the first update that reports playing and never set again, so a later pause does
    // not bring the loading state back. result() relies on it too.
    if (m_loading && value.playing)
        m_loading = false;
    if (value.initialised) {
        const PlayerTimeTexts texts = playerTimeTexts(value.position, value.duration);
        m_positionText = texts.position;
        m_durationText = texts.duration;
        // A stream that reports duration 0 at position 12 s is not seekable: its slider stays at 0
        // with a maximum of 1.
        m_seekable = value.duration >= value.position;
        m_sliderPosition = m_seekable ? wholeSeconds(value.position) : 0;
    }
    emit changed();
}

double FullVideoScreenLogic::sliderMaximum() const
{
    const MediaPlayer *player = m_session.player();
    return m_seekable && player ? wholeSeconds(player->value().duration) : 1;
}

void FullVideoScreenLogic::toggleControls()
{
    m_controlsVisible = !m_controlsVisible;
    emit changed();
}

void FullVideoScreenLogic::seek(double value)
{
    MediaPlayer *player = m_session.player();
    if (!player || !m_seekable)
        return;
    // 75.9 becomes 75. The position is stored without waiting for the player's next update, so the
    // slider and result() have the new place at once.
    m_sliderPosition = std::floor(value);
    player->seekTo(static_cast<int>(m_sliderPosition));
    emit changed();
}

void FullVideoScreenLogic::changeVolume(double volume)
{
    setVolume(volume);
}

QCoro::Task<> FullVideoScreenLogic::setVolume(double volume)
{
    QPointer<FullVideoScreenLogic> self(this);
    // Setting the desktop's volume shows no display of its own to suppress.
    QCoro::Task<> setting = m_services->systemVolume().set(volume);
    try {
        co_await setting;
    } catch (const SystemVolumeError &error) {
        writeLog(QStringLiteral("Error: setting: ") + QString::fromUtf8(error.what()));
        co_return;
    }
    // Reached only when the system took the volume; after an error the slider's old value stays.
    if (self) {
        m_volume = volume;
        emit changed();
    }
}

void FullVideoScreenLogic::back()
{
    closeAfterDelay();
}

QCoro::Task<> FullVideoScreenLogic::closeAfterDelay()
{
    QPointer<FullVideoScreenLogic> self(this);
    // The timer lives in the coroutine, not in the object, so the wait ends even if the object is
    // gone; nothing is emitted then. The result is read after the delay, not when back was
    // pressed.
    QTimer delay;
    delay.setSingleShot(true);
    delay.start(kCloseDelay);
    co_await delay;
    if (self)
        emit closed(result());
}

QVariant FullVideoScreenLogic::result() const
{
    const MediaPlayer *player = m_session.player();
    // A player that never reported playing gives a null variant, so a failed start is not taken
    // for position 0.
    if (m_loading || !player)
        return {};
    return QVariantList{m_sliderPosition, wholeSeconds(player->value().duration)};
}

void FullVideoScreenLogic::leave()
{
    m_hideTimer.stop();
    m_session.close();
}
