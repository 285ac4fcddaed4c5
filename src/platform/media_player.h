#pragma once

#include "platform/media_player_options.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <qcoro/qcorotask.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

class HttpsRedirectCheck;
class MpvCore;
struct mpv_event;

// Why a player could not be initialised; never carries the address.
class MediaError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A player for one network address (http or https) over libmpv. Created for
// an address, initialised (awaited: done when the first frame is ready),
// started, paused, sought and released (awaited). Every change arrives on
// the UI thread through changed(); the position is reported when its whole
// second changes, not at frame rate. A VideoItem shows the picture.
class MediaPlayer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool initialised READ initialised NOTIFY changed)
    Q_PROPERTY(bool playing READ playing NOTIFY changed)
    // Microseconds.
    Q_PROPERTY(qint64 position READ positionUs NOTIFY changed)
    Q_PROPERTY(qint64 duration READ durationUs NOTIFY changed)
    // Playback stopped after it had begun: the end was reached, or the stream broke off.
    Q_PROPERTY(bool ended READ ended NOTIFY changed)

public:
    // A sound or subtitle track of the playing stream, as libmpv reports it.
    struct Track
    {
        enum class Kind { Audio, Subtitle };
        Kind kind = Kind::Audio;
        long long id = 0;
        QString language;
        QString title;
        bool selected = false;

        bool operator==(const Track &) const = default;
    };

    struct Value
    {
        bool initialised = false;
        bool playing = false;
        std::chrono::microseconds position{0};
        std::chrono::microseconds duration{0};
        bool ended = false;
        std::vector<Track> tracks;
    };

    explicit MediaPlayer(QString address, QObject *parent = nullptr);
    MediaPlayer(QString address, const MediaPlayerOptions &options, QObject *parent = nullptr);
    ~MediaPlayer() override;

    // Opens the stream; throws MediaError when it cannot be opened, when it
    // has shown no frame by its options' openDeadline, when the address is
    // not http or https, when an https one redirects to plain http, or when
    // the player is released first. A failed opening lets go of its core.
    QCoro::Task<> initialise();
    Q_INVOKABLE void play();
    Q_INVOKABLE void pause();
    // play() when true, pause() when false.
    Q_INVOKABLE void setPlaying(bool playing);
    Q_INVOKABLE void seekTo(int seconds);
    // Plays that sound track, or shows that subtitle track; subtitle 0 is none.
    void selectTrack(Track::Kind kind, long long id);
    // Opens the address again on the same core, the last picture kept in its
    // view until the first new frame; done at that frame, paused. Throws
    // MediaError as initialise() does, or when the player is not initialised.
    QCoro::Task<> reopen();
    // Stops playback at once; done when the engine has let go of the stream.
    QCoro::Task<> release();

    [[nodiscard]] const Value &value() const { return m_value; }
    [[nodiscard]] bool initialised() const { return m_value.initialised; }
    [[nodiscard]] bool playing() const { return m_value.playing; }
    [[nodiscard]] qint64 positionUs() const { return m_value.position.count(); }
    [[nodiscard]] qint64 durationUs() const { return m_value.duration.count(); }
    [[nodiscard]] bool ended() const { return m_value.ended; }
    [[nodiscard]] const std::vector<Track> &tracks() const { return m_value.tracks; }

    // The core the video item draws; null before initialise and after release.
    [[nodiscard]] std::shared_ptr<MpvCore> core() const { return m_core; }

    // True for the addresses a player may open: http and https with a host.
    [[nodiscard]] static bool isPlayableAddress(const QString &address);

signals:
    void changed();
    void coreChanged();
    // Internal: the outcome of initialise(), empty on success.
    void initialiseFinished(const QString &error);

private:
    void open();
    void openChecked(const QString &address);
    void load(const QString &address);
    void openingTooLong();
    static void onWakeup(void *self);
    void drainEvents();
    void handleEvent(const mpv_event &event);
    void readTracks(const struct mpv_node *list);
    void setPause(bool pause);
    void publish();
    void stopCore();

    QString m_address;
    // What libmpv was given: the address once its https redirects were checked.
    QString m_loadedAddress;
    MediaPlayerOptions m_options;
    std::shared_ptr<MpvCore> m_core;
    HttpsRedirectCheck *m_redirectCheck = nullptr;
    std::atomic<bool> m_drainQueued = false;
    bool m_opening = false;
    bool m_loaded = false;
    bool m_paused = true;
    bool m_ended = false;
    bool m_released = false;
    // From reopen() until its first frame or its failure; the playlist entry
    // of the new opening once libmpv started it.
    bool m_reopening = false;
    long long m_reopenEntry = -1;
    std::optional<QString> m_initialiseOutcome;
    QTimer m_openDeadline;
    Value m_value;
    Value m_published;
};
