// List requests of 100 000 entries against the demo provider over loopback,
// from the request to the records, timed as the caller sees them; what they
// watch is the UI thread, which must stay free while the answer is read.
// Run: ./build/bench/bench_requests
//
// Counters, from a 1 ms timer's ticks on the UI thread while each request ran:
//   worst_ui_stall_ms  longest time between two turns of the event loop, over
//                      all requests (on a busy machine it also holds the time
//                      the thread waited for a processor)
//   worst_ui_busy_ms   most processor time the UI thread spent between two
//                      turns, over all requests
//   median_ui_busy_ms  the same, the median over the requests: a process's
//                      first large answers also fault in fresh pages
//   records            records of each answer
//
// GuideCard asks the programme guide card for a guide of 10 000 entries (the
// provider's "long-guide" fault; more would end at the guide answer's cap),
// from the request to the entries ready to show, with the same counters.
#include "presentation/widgets/live/card_epg_stream_logic.h"
#include "repository/api/auth.h"
#include "repository/api/iptv.h"
#include "repository/locale/storage.h"
#include "support/data_folder.h"
#include "support/demo_provider.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <optional>
#include <vector>

namespace {

constexpr int answerRecords = 100'000;

// Keeps the records for the caller, so that freeing them is not counted as
// a stall of the request.
template <class Record>
QCoro::Task<> requested(QCoro::Task<IpTvApi::List<Record>> request, IpTvApi::List<Record> *records,
                        bool *answered)
{
    *records = co_await request;
    *answered = true;
}

qint64 threadCpuNanoseconds()
{
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return qint64(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

struct Gaps
{
    qint64 longest = 0;     // wall-clock time between two turns
    qint64 longestBusy = 0; // the UI thread's own processor time between two turns
};

// Turns the event loop until done(); the longest gaps between two turns.
template <class Done> Gaps gapsUntil(Done done)
{
    QEventLoop loop;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(1);
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 lastBusy = threadCpuNanoseconds();
    Gaps gaps;
    QObject::connect(&ticker, &QTimer::timeout, &loop, [&] {
        const qint64 now = clock.nsecsElapsed();
        const qint64 busy = threadCpuNanoseconds();
        gaps.longest = std::max(gaps.longest, now - last);
        gaps.longestBusy = std::max(gaps.longestBusy, busy - lastBusy);
        last = now;
        lastBusy = busy;
        if (done())
            loop.quit();
    });
    clock.start();
    ticker.start();
    loop.exec();
    return gaps;
}

DemoProvider *provider = nullptr;

// The counters of the requests' gaps.
void countGaps(benchmark::State &state, std::vector<Gaps> perRequest, std::size_t count)
{
    const auto longest = [](const Gaps &a, const Gaps &b) { return a.longest < b.longest; };
    const auto longestBusy = [](const Gaps &a, const Gaps &b) {
        return a.longestBusy < b.longestBusy;
    };
    state.counters["worst_ui_stall_ms"] =
        double(std::max_element(perRequest.begin(), perRequest.end(), longest)->longest) / 1e6;
    state.counters["worst_ui_busy_ms"] =
        double(std::max_element(perRequest.begin(), perRequest.end(), longestBusy)->longestBusy) /
        1e6;
    const auto median = perRequest.begin() + std::ptrdiff_t(perRequest.size() / 2);
    std::nth_element(perRequest.begin(), median, perRequest.end(), longestBusy);
    state.counters["median_ui_busy_ms"] = double(median->longestBusy) / 1e6;
    state.counters["records"] = double(count);
}

template <class Record>
void listRequest(benchmark::State &state,
                 QCoro::Task<IpTvApi::List<Record>> (IpTvApi::*operation)(
                     QString, std::shared_ptr<RequestCancellation>) const,
                 const QString &categoryId)
{
    std::vector<Gaps> perRequest;
    std::size_t count = 0;
    for (auto _ : state) {
        IpTvApi::List<Record> records;
        bool answered = false;
        QElapsedTimer clock;
        clock.start();
        QCoro::Task<> request =
            requested((IpTvApi().*operation)(categoryId, {}), &records, &answered);
        perRequest.push_back(gapsUntil([&] { return answered; }));
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        count = records ? records->size() : 0;
    }
    if (count != std::size_t(answerRecords))
        state.SkipWithError("the answer did not give every record");
    countGaps(state, std::move(perRequest), count);
}

void LiveChannelsRequest(benchmark::State &state)
{
    listRequest(state, &IpTvApi::getLiveChannels, QStringLiteral("90"));
}

void MoviesRequest(benchmark::State &state)
{
    listRequest(state, &IpTvApi::getMovieChannels, QStringLiteral("91"));
}

void GuideCard(benchmark::State &state)
{
    if (!provider->setFault(QStringLiteral("long-guide@get_short_epg"))) {
        state.SkipWithError("the provider refused the fault");
        return;
    }
    std::vector<Gaps> perRequest;
    std::size_t count = 0;
    for (auto _ : state) {
        CardEpgStreamLogic card;
        card.setStreamId(QStringLiteral("101"));
        QElapsedTimer clock;
        clock.start();
        card.request();
        perRequest.push_back(gapsUntil([&card] { return !card.loading(); }));
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        count = std::size_t(card.entries()->rowCount());
    }
    if (!provider->clearFaults())
        state.SkipWithError("the provider kept its fault");
    if (count != 10'000)
        state.SkipWithError(
            ("the card did not show every entry: " + std::to_string(count)).c_str());
    countGaps(state, std::move(perRequest), count);
}

} // namespace

BENCHMARK(GuideCard)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(LiveChannelsRequest)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(MoviesRequest)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    TemporaryDataFolder data;
    QCoro::waitFor(openStorage());
    DemoProvider::Options options;
    options.username = QStringLiteral("demo");
    options.password = QStringLiteral("demo-pass");
    options.size = answerRecords;
    DemoProvider demoProvider(options);
    provider = &demoProvider;
    if (!demoProvider.isRunning() ||
        !QCoro::waitFor(
            AuthApi().registerUser(options.username, options.password, demoProvider.baseUrl())))
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
