#include "platform/media_engine.h"

#include "platform/mpv_core.h"

#include <mpv/client.h>

#include <clocale>

namespace {

void setOption(MpvCore &core, const char *name, const char *value)
{
    mpv_set_option_string(core.handle(), name, value);
}

} // namespace

MediaEngine &MediaEngine::instance()
{
    static MediaEngine engine;
    return engine;
}

MediaEngine::MediaEngine()
{
    // mpv_create refuses to run under a locale whose decimal point is not ".".
    std::setlocale(LC_NUMERIC, "C");
    m_reapers.setMaxThreadCount(4);
    m_reapers.setExpiryTimeout(5000);
}

MediaEngine::~MediaEngine()
{
    // Give cores being torn down at exit a moment; a stalled one is left to the exit.
    m_reapers.waitForDone(2000);
}

void MediaEngine::configure(MpvCore &core, const MediaPlayerOptions &options)
{
    // Nothing on the terminal, nothing in a log: addresses carry the password.
    setOption(core, "terminal", "no");
    setOption(core, "msg-level", "all=no");
    setOption(core, "config", "no");
    setOption(core, "idle", "yes");
    setOption(core, "input-default-bindings", "no");
    setOption(core, "input-vo-keyboard", "no");
    setOption(core, "osc", "no");
    // Start-up work a player never uses: helper scripts and the CUDA probe.
    setOption(core, "load-stats-overlay", "no");
    setOption(core, "load-osd-console", "no");
    setOption(core, "load-auto-profiles", "no");
    setOption(core, "gpu-hwdec-interop", "no");
    setOption(core, "hwdec", "no");
    setOption(core, "ytdl", options.ytdl ? "yes" : "no");
    // Fast start of live streams: do not wait seconds for streams that carry
    // no packets while probing.
    setOption(core, "demuxer-lavf-analyzeduration", "1");
    setOption(core, "network-timeout", "20");
    // Players open paused and start on play().
    setOption(core, "pause", "yes");
    // Stop at the end with the last frame shown and position = duration.
    setOption(core, "keep-open", "yes");
    setOption(core, "vo", options.video ? "libmpv" : "null");
    setOption(core, "ao", options.audio ? "pulse,alsa" : "null");
    // A machine without sound still plays the picture at the right pace.
    setOption(core, "audio-fallback-to-null", "yes");
}

void MediaEngine::destroy(MpvCore *core)
{
    m_reapers.start([core] { delete core; });
}
