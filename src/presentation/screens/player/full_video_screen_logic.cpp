#include "presentation/screens/player/full_video_screen_logic.h"

#include "helpers/log.h"
#include "platform/media_player.h"
#include "platform/platform_services.h"
#include "platform/player_release.h"
#include "platform/system_volume.h"

#include <qcoro/qcorotimer.h>

#include <cmath>

namespace {

// "H:MM:SS", the fraction of the second cut off.
QString clockText(std::chrono::microseconds span)
{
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
    connect(&m_hideTimer, &QTimer::timeout, this, [this] {
        if (m_controlsVisible) {
            m_controlsVisible = false;
            emit changed();
        }
    });
}

FullVideoScreenLogic::FullVideoScreenLogic(PlatformServices &services, QObject *parent)
    : FullVideoScreenLogic(parent)
{
    m_services = &services;
}

void FullVideoScreenLogic::classBegin()
{
    m_services = &PlatformServices::of(*this);
}

FullVideoScreenLogic::~FullVideoScreenLogic()
{
    // No signal from here: the screen around it is already going.
    m_hideTimer.stop();
    releasePlayer();
}

void FullVideoScreenLogic::open(const QString &link)
{
    if (m_player)
        return;
    m_wakeHold = m_services->wakeLock().hold();
    m_player = std::make_unique<MediaPlayer>(link);
    connect(m_player.get(), &MediaPlayer::changed, this, &FullVideoScreenLogic::onPlayerChanged);
    emit playerChanged();
    readVolume();
    m_hideTimer.start();
    initialiseAndPlay();
}

QCoro::Task<> FullVideoScreenLogic::initialiseAndPlay()
{
    QPointer<FullVideoScreenLogic> self(this);
    QCoro::Task<> initialising = m_player->initialise();
    try {
        co_await initialising;
    } catch (const MediaError &) {
        // The spinner stays; back returns nothing.
        co_return;
    }
    if (self && m_player) {
        emit changed();
        m_player->play();
    }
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
    const MediaPlayer::Value &value = m_player->value();
    if (m_loading && value.playing)
        m_loading = false;
    if (value.initialised) {
        const PlayerTimeTexts texts = playerTimeTexts(value.position, value.duration);
        m_positionText = texts.position;
        m_durationText = texts.duration;
        m_seekable = value.duration >= value.position;
        m_sliderPosition = m_seekable ? wholeSeconds(value.position) : 0;
    }
    emit changed();
}

double FullVideoScreenLogic::sliderMaximum() const
{
    return m_seekable && m_player ? wholeSeconds(m_player->value().duration) : 1;
}

void FullVideoScreenLogic::togglePlaying()
{
    if (!m_player)
        return;
    m_playing = !m_playing;
    m_player->setPlaying(m_playing);
    emit changed();
}

void FullVideoScreenLogic::toggleControls()
{
    m_controlsVisible = !m_controlsVisible;
    emit changed();
}

void FullVideoScreenLogic::seek(double value)
{
    if (!m_player || !m_seekable)
        return;
    m_sliderPosition = std::floor(value);
    m_player->seekTo(static_cast<int>(m_sliderPosition));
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
    QTimer delay;
    delay.setSingleShot(true);
    delay.start(kCloseDelay);
    co_await delay;
    if (self)
        emit closed(result());
}

QVariant FullVideoScreenLogic::result() const
{
    if (m_loading || !m_player)
        return {};
    return QVariantList{m_sliderPosition, wholeSeconds(m_player->value().duration)};
}

void FullVideoScreenLogic::leave()
{
    m_hideTimer.stop();
    if (releasePlayer())
        emit playerChanged();
}

bool FullVideoScreenLogic::releasePlayer()
{
    if (!m_player)
        return false;
    disconnect(m_player.get(), nullptr, this, nullptr);
    releasePlayerThenWakeLock(std::move(m_player), std::move(m_wakeHold));
    return true;
}
