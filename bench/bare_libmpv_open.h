#pragma once

// The reference the player benchmarks compare against: a bare libmpv handle
// with default options but for the video output (the default one needs a
// display and would drop the picture without one, leaving no frame to wait
// for), from creating it to its first decoded frame.

#include <QByteArray>

#include <benchmark/benchmark.h>
#include <mpv/client.h>

#include <chrono>
#include <optional>

// How long the open took; nothing when the stream did not open.
inline std::optional<std::chrono::steady_clock::duration>
bareLibmpvOpenToFirstFrame(const QByteArray &address)
{
    const auto start = std::chrono::steady_clock::now();
    mpv_handle *handle = mpv_create();
    mpv_set_option_string(handle, "vo", "null");
    mpv_initialize(handle);
    const char *command[] = {"loadfile", address.constData(), nullptr};
    mpv_command(handle, command);
    bool loaded = false;
    bool framed = false;
    while (!framed) {
        const mpv_event *event = mpv_wait_event(handle, 10);
        if (event->event_id == MPV_EVENT_FILE_LOADED)
            loaded = true;
        else if (event->event_id == MPV_EVENT_PLAYBACK_RESTART && loaded)
            framed = true;
        else if (event->event_id == MPV_EVENT_END_FILE || event->event_id == MPV_EVENT_NONE)
            break;
    }
    const auto toFrame = std::chrono::steady_clock::now() - start;
    mpv_terminate_destroy(handle);
    if (!framed)
        return std::nullopt;
    return toFrame;
}

// One bare open per iteration, timed by hand (UseManualTime).
inline void timeBareLibmpvOpens(benchmark::State &state, const QByteArray &address)
{
    for (auto _ : state) {
        const auto toFrame = bareLibmpvOpenToFirstFrame(address);
        if (!toFrame) {
            state.SkipWithError("the live stream did not open");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(*toFrame).count());
    }
}
