// Time from "open this address" to the first decoded frame, on the demo
// provider's live stream over loopback: our player against a bare libmpv
// handle with default options opening the same address.
#include "platform/media_player.h"
#include "support/demo_provider.h"

#include <QCoreApplication>
#include <qcoro/qcorotask.h>

#include <benchmark/benchmark.h>
#include <mpv/client.h>

#include <chrono>
#include <clocale>

namespace {

DemoProvider *provider = nullptr;

QByteArray liveAddress()
{
    return provider->streamUrl(QString(), QStringLiteral("101")).toEncoded();
}

QCoro::Task<bool> openedAndReleased(const QString &address,
                                    std::chrono::steady_clock::duration &toFrame)
{
    const auto start = std::chrono::steady_clock::now();
    MediaPlayer player(address);
    bool opened = true;
    // Done once the first frame is decoded and ready.
    QCoro::Task<> initialising = player.initialise();
    try {
        co_await initialising;
        player.play();
    } catch (const MediaError &) {
        opened = false;
    }
    toFrame = std::chrono::steady_clock::now() - start;
    QCoro::Task<> releasing = player.release();
    co_await releasing;
    co_return opened;
}

void BM_LiveStreamZap(benchmark::State &state)
{
    const QString address = QString::fromUtf8(liveAddress());
    for (auto _ : state) {
        std::chrono::steady_clock::duration toFrame{};
        if (!QCoro::waitFor(openedAndReleased(address, toFrame))) {
            state.SkipWithError("the live stream did not open");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(toFrame).count());
    }
}

// Default options but for the video output: the default one needs a display
// and would drop the picture without one, so there would be no frame to wait for.
void BM_LiveStreamZapBareLibmpv(benchmark::State &state)
{
    const QByteArray address = liveAddress();
    for (auto _ : state) {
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
        if (!framed) {
            state.SkipWithError("the live stream did not open");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(toFrame).count());
    }
}

// One open per measurement, twenty measurements, median reported.
BENCHMARK(BM_LiveStreamZap)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(20)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LiveStreamZapBareLibmpv)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(20)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    DemoProvider demo;
    if (!demo.isRunning())
        return 1;
    provider = &demo;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
