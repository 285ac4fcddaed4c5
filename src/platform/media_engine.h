#pragma once

#include "platform/media_player_options.h"

#include <QThreadPool>

#include <chrono>
#include <functional>

class MpvCore;

// Process-wide set-up of the media engine: the options every core starts
// with, and the threads that destroy cores away from the UI thread.
class MediaEngine
{
public:
    static MediaEngine &instance();

    // How long a stream's server may stay silent before opening it fails.
    static constexpr std::chrono::seconds kNetworkTimeout{20};
    // Resolver of video-site pages: the system package's, never one found on PATH.
    static constexpr auto kYtdlPath = "/usr/bin/yt-dlp";
    // How long the resolver waits for a silent server before giving up.
    static constexpr std::chrono::seconds kYtdlSocketTimeout{8};
    // 1080, 720 or 360 lines, the first offered; else the best offered below 1080
    // (a direct file whose height is unknown included).
    static constexpr auto kYtdlFormat =
        "b[height=1080]/bv*[height=1080]+ba/b[height=720]/bv*[height=720]+ba/"
        "b[height=360]/bv*[height=360]+ba/b[height<=?1080]/bv*[height<=?1080]+ba";

    ~MediaEngine();
    MediaEngine(const MediaEngine &) = delete;
    MediaEngine &operator=(const MediaEngine &) = delete;

    // Options of players created without their own (tests turn outputs off).
    [[nodiscard]] MediaPlayerOptions defaultOptions() const { return m_defaultOptions; }
    void setDefaultOptions(const MediaPlayerOptions &options) { m_defaultOptions = options; }

    // Applies the options every core needs before mpv_initialize.
    static void configure(MpvCore &core, const MediaPlayerOptions &options);

    // Destroys the core on a worker thread (it may block on a stalled stream).
    void destroy(MpvCore *core);
    // Runs a switch of a core's video output on one worker, in the order asked.
    void switchOutput(std::function<void()> work);

private:
    MediaEngine();

    MediaPlayerOptions m_defaultOptions;
    // Not a member by value: its destructor would wait for every core, stalled or not.
    QThreadPool *m_reapers = new QThreadPool;
    QThreadPool *m_switcher = new QThreadPool;
};
