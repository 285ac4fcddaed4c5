// Time from "open this address" to the first decoded frame, on the demo
// provider's live stream over loopback: our player against a bare libmpv
// handle opening the same address (bare_libmpv_open.h).
#include "bare_libmpv_open.h"
#include "platform/media_player.h"
#include "support/demo_provider.h"

#include <QCoreApplication>
#include <qcoro/qcorotask.h>

#include <benchmark/benchmark.h>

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

void BM_LiveStreamZapBareLibmpv(benchmark::State &state)
{
    timeBareLibmpvOpens(state, liveAddress());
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
