#include "platform/media_engine.h"

#include "platform/mpv_core.h"

#include <mpv/client.h>

#include <clocale>
#include <malloc.h>
#include <utility>

MediaEngine &MediaEngine::instance()
{
    static MediaEngine engine;
    return engine;
}

MediaEngine::MediaEngine()
{
    // mpv_create refuses to run under a locale whose decimal point is not ".".
    std::setlocale(LC_NUMERIC, "C");
    // Each core starts a dozen threads, and malloc gives new threads arenas of
    // their own (up to eight per processor) that keep what they freed: with
    // every channel's threads landing in another one, zapping through 100
    // channels doubled the resident memory.
    mallopt(M_ARENA_MAX, 2);
    m_reapers->setMaxThreadCount(4);
    m_reapers->setExpiryTimeout(5000);
    // One at a time: a core's detach never overtakes the one before it.
    m_switcher->setMaxThreadCount(1);
}

MediaEngine::~MediaEngine()
{
    // A switch may hold the last reference to its core, handed to the
    // reapers when it ends: those go after.
    if (m_switcher->waitForDone(2000))
        delete m_switcher;
    // Give cores being torn down at exit a moment. A core stalled on its
    // stream would keep the process from ending: its thread is left to the exit.
    if (m_reapers->waitForDone(2000))
        delete m_reapers;
}

void MediaEngine::configure(MpvCore &core, const MediaPlayerOptions &options)
{
    static constexpr std::pair<const char *, const char *> kFixed[] = {
        // Nothing on the terminal, nothing in a log: addresses carry the password.
        {"terminal", "no"},
        {"msg-level", "all=no"},
        {"config", "no"},
        {"idle", "yes"},
        {"input-default-bindings", "no"},
        {"input-vo-keyboard", "no"},
        {"osc", "no"},
        // Start-up work a player never uses: helper scripts and the CUDA probe.
        {"load-stats-overlay", "no"},
        {"load-osd-console", "no"},
        {"load-auto-profiles", "no"},
        {"gpu-hwdec-interop", "no"},
        {"hwdec", "no"},
        // Fast start of live streams: do not wait seconds for streams that
        // carry no packets while probing.
        {"demuxer-lavf-analyzeduration", "1"},
        // Without it any certificate would do, and the address carries the password.
        {"tls-verify", "yes"},
        // Players open paused and start on play().
        {"pause", "yes"},
        // Stop at the end with the last frame shown and position = duration.
        {"keep-open", "yes"},
        // Frames go nowhere until a video item attaches (see video_item.cpp).
        {"vo", "null"},
        // A machine without sound still plays the picture at the right pace.
        {"audio-fallback-to-null", "yes"},
    };
    for (const auto &[name, value] : kFixed)
        mpv_set_option_string(core.handle(), name, value);
    mpv_set_option_string(core.handle(), "network-timeout",
                          QByteArray::number(kNetworkTimeout.count()).constData());
    if (!options.caFile.isEmpty())
        mpv_set_option_string(core.handle(), "tls-ca-file",
                              options.caFile.toLocal8Bit().constData());
    mpv_set_option_string(core.handle(), "ytdl", options.ytdl ? "yes" : "no");
    if (options.ytdl) {
        // Resolved first: a page address would otherwise be opened as a stream,
        // and fail, before the resolver is asked.
        mpv_set_option_string(core.handle(), "script-opts",
                              QByteArray("ytdl_hook-try_ytdl_first=yes,ytdl_hook-ytdl_path=")
                                  .append(kYtdlPath)
                                  .constData());
        mpv_set_option_string(core.handle(), "ytdl-raw-options",
                              QByteArray("socket-timeout=")
                                  .append(QByteArray::number(kYtdlSocketTimeout.count()))
                                  .constData());
        mpv_set_option_string(core.handle(), "ytdl-format", kYtdlFormat);
    } else {
        // A stream is one file: libmpv's own playlist reader would open what an
        // answer names as entries (itself again and again, or the http segment
        // that an https playlist's reader refused). The resolver's answers may
        // need libmpv's other readers.
        mpv_set_option_string(core.handle(), "demuxer", "lavf");
    }
    // The desktop's sound server (PipeWire answers the pulse protocol too); probing
    // ALSA as well would print alsa-lib's complaints on a machine without sound.
    mpv_set_option_string(core.handle(), "ao", options.audio ? "pulse" : "null");
}

void MediaEngine::switchOutput(std::function<void()> work)
{
    m_switcher->start(std::move(work));
}

void MediaEngine::destroy(MpvCore *core)
{
    m_reapers->start([core] {
        delete core;
        // The core's threads freed their demuxer cache and decoder frames into
        // malloc's arenas, which keep them until asked.
        malloc_trim(0);
    });
}
