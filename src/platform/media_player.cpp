/*
 * Drives one libmpv core for one address. Playback requests go out asynchronously; libmpv's events
 * come back through a wakeup that queues drainEvents on this object's thread. handleEvent gathers
 * them into m_value and, for an opening, into m_initialiseOutcome. With the queue empty,
 * drainEvents publishes the value and then emits initialiseFinished, which resumes the coroutines
 * waiting in initialise and reopen. An https address passes HttpsRedirectCheck before load hands
 * it to libmpv. m_opening and m_reopening decide which events settle an opening.
 */
#include "platform/media_player.h"

#include "platform/https_redirect_check.h"
#include "platform/media_engine.h"
#include "platform/mpv_core.h"

#include <QUrl>
#include <qcoro/qcorofuture.h>
#include <qcoro/qcorosignal.h>

#include <mpv/client.h>

#include <cmath>

namespace {

// Tags given to mpv_observe_property, which come back as reply_userdata in handleEvent. They start
// at 1, apart from the 0 passed with asynchronous requests.
enum ObservedProperty : unsigned long long { TimePos = 1, Duration, Pause, EofReached, TrackList };

// The text of a key of a libmpv map node; empty when absent.
QString nodeText(const mpv_node &map, const char *key)
{
    for (int i = 0; i < map.u.list->num; ++i)
        if (qstrcmp(map.u.list->keys[i], key) == 0 &&
            map.u.list->values[i].format == MPV_FORMAT_STRING)
            return QString::fromUtf8(map.u.list->values[i].u.string);
    return {};
}

// Null when the key is absent. The result points into the event's own data, so it must not be kept
// past the next mpv_wait_event. As in nodeText, the caller has checked that the node is a map.
const mpv_node *nodeValue(const mpv_node &map, const char *key)
{
    for (int i = 0; i < map.u.list->num; ++i)
        if (qstrcmp(map.u.list->keys[i], key) == 0)
            return &map.u.list->values[i];
    return nullptr;
}

std::chrono::microseconds fromSeconds(double seconds)
{
    // llround has no defined result for NaN or infinity, so those and negative times become 0; 1.5
    // gives 1500000.
    if (!std::isfinite(seconds) || seconds < 0)
        return std::chrono::microseconds{0};
    return std::chrono::microseconds{static_cast<long long>(std::llround(seconds * 1e6))};
}

// What an HLS playlist names (variants, segments, keys) is opened over https
// only: an http segment of an https playlist would go out in clear.
void keepPlaylistOnHttps(mpv_handle *handle)
{
    char key[] = "protocol_whitelist";
    char protocols[] = "https,tls,tcp,crypto,httpproxy";
    mpv_node value{};
    value.format = MPV_FORMAT_STRING;
    value.u.string = protocols;
    char *keys[] = {key};
    // A node map rather than text: in the option's text form the commas inside the protocol list
    // would separate entries. The call below is synchronous, so these locals live long enough.
    mpv_node_list list{1, &value, keys};
    mpv_node options{};
    options.format = MPV_FORMAT_NODE_MAP;
    options.u.list = &list;
    mpv_set_property(handle, "demuxer-lavf-o", MPV_FORMAT_NODE, &options);
}

long long wholeSeconds(std::chrono::microseconds span)
{
    return std::chrono::duration_cast<std::chrono::seconds>(span).count();
}

} // namespace

MediaPlayer::MediaPlayer(QString address, QObject *parent)
    : MediaPlayer(std::move(address), MediaEngine::instance().defaultOptions(), parent)
{}

MediaPlayer::MediaPlayer(QString address, const MediaPlayerOptions &options, QObject *parent)
    : QObject(parent), m_address(std::move(address)), m_options(options)
{
    // The timer is armed by load(), so the time spent on the redirect check does not count towards
    // it.
    m_openDeadline.setSingleShot(true);
    m_openDeadline.setInterval(m_options.openDeadline);
    connect(&m_openDeadline, &QTimer::timeout, this, &MediaPlayer::openingTooLong);
}

MediaPlayer::~MediaPlayer()
{
    stopCore();
}

bool MediaPlayer::isPlayableAddress(const QString &address)
{
    const QUrl url(address, QUrl::StrictMode);
    return url.isValid() && (url.scheme() == u"http" || url.scheme() == u"https") &&
           !url.host().isEmpty();
}

QCoro::Task<> MediaPlayer::initialise()
{
    if (m_released)
        throw MediaError("player released");
    if (m_value.initialised)
        co_return;
    // A caller arriving while an opening is under way skips the set-up and waits for the same
    // outcome.
    if (!m_opening) {
        if (!isPlayableAddress(m_address))
            throw MediaError("only http and https addresses can be played");
        // A second try after a failed one starts on a fresh core.
        stopCore();
        m_core = MpvCore::create(m_options);
        if (!m_core)
            throw MediaError("media engine could not start");
        mpv_handle *handle = m_core->handle();
        // Observed before anything is loaded; libmpv reports each property once at first and then
        // on changes.
        mpv_observe_property(handle, TimePos, "time-pos", MPV_FORMAT_DOUBLE);
        mpv_observe_property(handle, Duration, "duration", MPV_FORMAT_DOUBLE);
        mpv_observe_property(handle, Pause, "pause", MPV_FORMAT_FLAG);
        mpv_observe_property(handle, EofReached, "eof-reached", MPV_FORMAT_FLAG);
        mpv_observe_property(handle, TrackList, "track-list", MPV_FORMAT_NODE);
        mpv_set_wakeup_callback(handle, &MediaPlayer::onWakeup, this);
        open();
        m_opening = true;
        emit coreChanged();
    }
    // Resumed by the emit in drainEvents, openChecked or release; the exception then reaches
    // whoever awaits this task.
    auto finishing = qCoro(this, &MediaPlayer::initialiseFinished);
    const QString error = co_await finishing;
    if (!error.isEmpty())
        throw MediaError(error.toStdString());
}

void MediaPlayer::open()
{
    if (QUrl(m_address).scheme() != u"https") {
        load(m_address);
        return;
    }
    // The string belongs to libmpv's allocator: it is freed with mpv_free, after the check has
    // made its QByteArray from it.
    char *userAgent = mpv_get_property_string(m_core->handle(), "user-agent");
    m_redirectCheck = new HttpsRedirectCheck(m_address, m_options.caFile, userAgent, this);
    mpv_free(userAgent);
    connect(m_redirectCheck, &HttpsRedirectCheck::finished, this, &MediaPlayer::openChecked);
}

void MediaPlayer::openChecked(const QString &address)
{
    // Not deleted at once: its signal is still being emitted.
    std::exchange(m_redirectCheck, nullptr)->deleteLater();
    // libmpv was given nothing yet, so no event would end this opening: the outcome is emitted
    // here. m_opening falls first, so a retry made by the resumed coroutine starts a new opening
    // instead of waiting for this one.
    if (address.isEmpty()) {
        m_opening = false;
        emit initialiseFinished(QStringLiteral("https stream redirected to plain http"));
        return;
    }
    // The redirects were checked; one libmpv meets now (seeking, reconnecting)
    // could leave https.
    mpv_set_property_string(m_core->handle(), "stream-lavf-o", "max_redirects=0");
    // Set before load(), as they take effect when a stream is opened. reopen() loads the checked
    // address on this same core, under the same options.
    keepPlaylistOnHttps(m_core->handle());
    load(address);
}

void MediaPlayer::load(const QString &address)
{
    m_loadedAddress = address;
    const QByteArray text = address.toUtf8();
    // Only the first opening starts there; without a start the stream opens
    // as it comes (a live one where it is now).
    const QByteArray start = "start=" + QByteArray::number(m_options.startSeconds);
    const char *command[] = {"loadfile", text.constData(), "replace", start.constData(), nullptr};
    // libmpv reads the arguments up to the first null. A start of 90 sends loadfile, address,
    // replace, start=90; with 0, or when reopening, only loadfile and the address remain, and
    // replace is the default.
    if (m_reopening || m_options.startSeconds <= 0)
        command[2] = nullptr;
    mpv_command_async(m_core->handle(), 0, command);
    m_openDeadline.start();
}

void MediaPlayer::openingTooLong()
{
    // An outcome already set but not yet emitted wins over the deadline.
    if (!m_opening || m_initialiseOutcome || !m_core)
        return;
    // Ends the reading of whatever the server sends.
    const char *command[] = {"stop", nullptr};
    mpv_command_async(m_core->handle(), 0, command);
    if (m_reopening) {
        m_reopening = false;
        m_ended = true;
    }
    // Set before draining, so that the end-of-file event caused by the stop does not put its own
    // text in place of this one.
    m_initialiseOutcome =
        QStringLiteral("stream did not start within %1 ms").arg(m_options.openDeadline.count());
    drainEvents();
}

QCoro::Task<> MediaPlayer::reopen()
{
    if (m_released || !m_core)
        throw MediaError("player released");
    if (!m_value.initialised || m_loadedAddress.isEmpty())
        throw MediaError("player not initialised");
    if (!m_opening) {
        m_opening = m_reopening = true;
        // No entry is known until the start-file event; until then, events of the old file cannot
        // settle the reopening.
        m_reopenEntry = -1;
        m_ended = false;
        setPause(true);
        load(m_loadedAddress);
    }
    auto finishing = qCoro(this, &MediaPlayer::initialiseFinished);
    const QString error = co_await finishing;
    if (!error.isEmpty())
        throw MediaError(error.toStdString());
}

void MediaPlayer::play()
{
    setPause(false);
}

void MediaPlayer::pause()
{
    setPause(true);
}

void MediaPlayer::setPlaying(bool playing)
{
    setPause(!playing);
}

void MediaPlayer::setPause(bool pause)
{
    if (!m_core)
        return;
    // MPV_FORMAT_FLAG reads an int, not a bool. m_paused stays as it is until libmpv reports the
    // change, so playing() follows the engine and not the request.
    int flag = pause ? 1 : 0;
    mpv_set_property_async(m_core->handle(), 0, "pause", MPV_FORMAT_FLAG, &flag);
}

void MediaPlayer::selectTrack(Track::Kind kind, long long id)
{
    if (!m_core)
        return;
    const char *property = kind == Track::Kind::Audio ? "aid" : "sid";
    // Ids from libmpv start at 1; 0 or less becomes "no", which turns that kind of track off.
    const QByteArray value = id > 0 ? QByteArray::number(id) : QByteArray("no");
    const char *text = value.constData();
    mpv_set_property_async(m_core->handle(), 0, property, MPV_FORMAT_STRING, &text);
}

void MediaPlayer::seekTo(int seconds)
{
    if (!m_core)
        return;
    // Clamped because libmpv counts a negative absolute target back from the end: -5 becomes 0,
    // the beginning.
    const QByteArray target = QByteArray::number(std::max(seconds, 0));
    const char *command[] = {"seek", target.constData(), "absolute", nullptr};
    mpv_command_async(m_core->handle(), 0, command);
}

QCoro::Task<> MediaPlayer::release()
{
    if (m_released)
        co_return;
    m_released = true;
    if (!m_core) {
        co_return;
    }
    // Taken before stopCore() drops the reference through which it is reached.
    QFuture<void> destroyed = m_core->destroyed();
    stopCore();
    m_value = {};
    publish();
    emit coreChanged();
    // stopCore() has silenced the core, so a waiting initialise or reopen would get no event: it
    // is failed from here.
    if (m_opening) {
        m_opening = false;
        m_openDeadline.stop();
        emit initialiseFinished(QStringLiteral("player released"));
    }
    // Other holders of core() keep it alive, which is why coreChanged goes out before this wait.
    co_await destroyed;
}

void MediaPlayer::stopCore()
{
    delete std::exchange(m_redirectCheck, nullptr);
    if (!m_core)
        return;
    mpv_handle *handle = m_core->handle();
    // No wakeups reach this object after this returns.
    mpv_set_wakeup_callback(handle, nullptr, nullptr);
    // Dropping the reference alone would not end playback while a view still shares the core.
    const char *command[] = {"stop", nullptr};
    mpv_command_async(handle, 0, command);
    m_core.reset();
}

// Runs on a thread of libmpv's choosing, where its API must not be called. It only queues a drain,
// and the exchanged flag folds a burst of wakeups into one.
void MediaPlayer::onWakeup(void *self)
{
    auto *player = static_cast<MediaPlayer *>(self);
    if (!player->m_drainQueued.exchange(true))
        QMetaObject::invokeMethod(player, &MediaPlayer::drainEvents, Qt::QueuedConnection);
}

void MediaPlayer::drainEvents()
{
    // Cleared before reading: an event arriving during the loop queues another drain. Cleared
    // afterwards, its wakeup could be lost.
    m_drainQueued.store(false);
    while (m_core) {
        const mpv_event *event = mpv_wait_event(m_core->handle(), 0);
        if (event->event_id == MPV_EVENT_NONE)
            break;
        handleEvent(*event);
    }
    m_value.ended = m_ended;
    // Worked out once per batch, so intermediate states within it are not announced.
    m_value.playing = m_value.initialised && !m_paused && !m_ended && !m_reopening;
    publish();
    // Last: the awaiting coroutine resumes inside this emit.
    if (auto outcome = std::exchange(m_initialiseOutcome, std::nullopt)) {
        // Cleared before the emit, so the resumed coroutine can begin another opening.
        m_opening = false;
        m_openDeadline.stop();
        // Nothing of a failed first opening goes on behind the failure: a
        // playlist naming itself would be expanded again and again.
        if (!outcome->isEmpty() && !m_value.initialised) {
            stopCore();
            emit coreChanged();
        }
        emit initialiseFinished(*outcome);
    }
}

void MediaPlayer::handleEvent(const mpv_event &event)
{
    switch (event.event_id) {
    case MPV_EVENT_PROPERTY_CHANGE: {
        const auto *property = static_cast<const mpv_event_property *>(event.data);
        // A property that is unavailable, such as the duration of some live streams, comes without
        // data and reads as 0 or false.
        const bool present = property->format != MPV_FORMAT_NONE && property->data;
        switch (event.reply_userdata) {
        case TimePos:
            m_value.position = fromSeconds(present ? *static_cast<double *>(property->data) : 0.0);
            break;
        case Duration:
            m_value.duration = fromSeconds(present ? *static_cast<double *>(property->data) : 0.0);
            break;
        case Pause:
            m_paused = present && *static_cast<int *>(property->data);
            break;
        case EofReached:
            m_ended = present && *static_cast<int *>(property->data);
            break;
        case TrackList:
            readTracks(present && property->format == MPV_FORMAT_NODE
                           ? static_cast<const mpv_node *>(property->data)
                           : nullptr);
            break;
        }
        break;
    }
    case MPV_EVENT_START_FILE:
        if (m_reopening)
            m_reopenEntry =
                static_cast<const mpv_event_start_file *>(event.data)->playlist_entry_id;
        break;
    case MPV_EVENT_FILE_LOADED:
        m_loaded = true;
        break;
    case MPV_EVENT_PLAYBACK_RESTART:
        // libmpv also sends this after each seek; once initialised and not reopening, it changes
        // nothing here. An empty string in the optional means success, an empty optional means no
        // outcome yet.
        if (m_loaded && !m_value.initialised) {
            m_value.initialised = true;
            m_initialiseOutcome = QString();
        } else if (m_loaded && m_reopening && m_reopenEntry >= 0 && !m_initialiseOutcome) {
            m_reopening = false;
            m_initialiseOutcome = QString();
        }
        break;
    case MPV_EVENT_END_FILE: {
        const auto *end = static_cast<const mpv_event_end_file *>(event.data);
        // A restart counts only after the next file has loaded.
        m_loaded = false;
        const QString failure = end->reason == MPV_END_FILE_REASON_ERROR
                                    ? QString::fromUtf8(mpv_error_string(end->error))
                                    : QStringLiteral("stream ended before it could play");
        if (m_reopening) {
            // The file that broke off ends too when the new one replaces it.
            if (end->playlist_entry_id == m_reopenEntry && !m_initialiseOutcome) {
                m_reopening = false;
                m_ended = true;
                m_initialiseOutcome = failure;
            }
        } else if (!m_value.initialised && m_opening && !m_initialiseOutcome) {
            m_initialiseOutcome = failure;
        } else if (m_value.initialised) {
            // Without keep-open's stop at the end (an error), the file is gone.
            m_ended = true;
        }
        break;
    }
    default:
        break;
    }
}

void MediaPlayer::readTracks(const mpv_node *list)
{
    // Rebuilt from scratch on each report, so a missing list leaves no tracks. Video tracks and
    // entries without an integer id are left out, as selectTrack could not address them.
    m_value.tracks.clear();
    if (!list || list->format != MPV_FORMAT_NODE_ARRAY)
        return;
    for (int i = 0; i < list->u.list->num; ++i) {
        const mpv_node &entry = list->u.list->values[i];
        if (entry.format != MPV_FORMAT_NODE_MAP)
            continue;
        const QString type = nodeText(entry, "type");
        const mpv_node *id = nodeValue(entry, "id");
        const mpv_node *selected = nodeValue(entry, "selected");
        if ((type != u"audio" && type != u"sub") || !id || id->format != MPV_FORMAT_INT64)
            continue;
        m_value.tracks.push_back(
            {type == u"audio" ? Track::Kind::Audio : Track::Kind::Subtitle, id->u.int64,
             nodeText(entry, "lang"), nodeText(entry, "title"),
             selected && selected->format == MPV_FORMAT_FLAG && selected->u.flag != 0});
    }
}

void MediaPlayer::publish()
{
    // Times compare by whole second: 4.2 to 4.9 is silent, 4.9 to 5.0 is announced.
    const bool different =
        m_value.tracks != m_published.tracks || m_value.ended != m_published.ended ||
        m_value.initialised != m_published.initialised || m_value.playing != m_published.playing ||
        wholeSeconds(m_value.position) != wholeSeconds(m_published.position) ||
        wholeSeconds(m_value.duration) != wholeSeconds(m_published.duration);
    // Stored before the emit, so a slot that leads back here compares with the newest value.
    m_published = m_value;
    if (different)
        emit changed();
}
