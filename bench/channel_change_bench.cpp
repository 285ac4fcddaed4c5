// Changing channel in the live channels screen as the user sees it: the
// screen's logic with its session shown in a video item in a window, over
// the demo provider. With one channel playing, the other is chosen; the time
// runs from the choice to the first frame of the new channel drawn in the
// window (the 100 ms wait before a new stream included). Against it, a bare
// libmpv handle opening the same address to its first decoded frame.
// Needs a display with OpenGL: xvfb-run -a -s "-screen 0 1280x720x24"
// ./build/bench/bench_channel_change
#include "bare_libmpv_open.h"
#include "logic/blocs/auth/auth_bloc.h"
#include "logic/models/record_handle.h"
#include "platform/media_player.h"
#include "platform/mpv_core.h"
#include "platform/platform_services.h"
#include "platform/video_item.h"
#include "presentation/screens/live/live_channels_screen_logic.h"
#include "repository/api/auth.h"
#include "repository/api/iptv.h"
#include "repository/locale/storage.h"
#include "support/data_folder.h"
#include "support/demo_provider.h"

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <QTest>
#include <qcoro/qcorotask.h>

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <clocale>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Where the embedded player stands in a 1280 x 720 window: the upper half of
// the right half, below the title area.
constexpr QRect kPlayerArea(640, 60, 640, 330);

// Watches the window's frames for the first one whose player area shows the
// picture of one core. Frames are read on the render thread, inside the main
// render pass, from what the window is about to present.
class FirstFrameWatch
{
public:
    explicit FirstFrameWatch(QQuickWindow &window) : m_window(window)
    {
        QObject::connect(
            &window, &QQuickWindow::afterRenderPassRecording, &m_context,
            [this] { inspectFrame(); }, Qt::DirectConnection);
    }

    // GUI thread: a channel was chosen; no core to wait for yet.
    void restart()
    {
        const std::lock_guard lock(m_mutex);
        m_core.reset();
        m_darkSeen = false;
        m_shownAt.reset();
    }

    // GUI thread: the picture to wait for. A frame counts once `core`'s output
    // is on the video item's context and the area went dark since restart():
    // the old channel's last frame cannot pass for the new one's.
    void follow(std::shared_ptr<MpvCore> core)
    {
        const std::lock_guard lock(m_mutex);
        m_core = std::move(core);
    }

    [[nodiscard]] std::optional<Clock::time_point> shownAt() const
    {
        const std::lock_guard lock(m_mutex);
        return m_shownAt;
    }

private:
    void inspectFrame()
    {
        const std::lock_guard lock(m_mutex);
        if (m_shownAt)
            return;
        // One row across the middle of the player area (GL rows count from the bottom).
        std::array<uchar, 4 * kPlayerArea.width()> row{};
        const int y = m_window.height() - kPlayerArea.center().y();
        m_window.beginExternalCommands();
        QOpenGLContext::currentContext()->functions()->glReadPixels(
            kPlayerArea.x(), y, kPlayerArea.width(), 1, GL_RGBA, GL_UNSIGNED_BYTE, row.data());
        m_window.endExternalCommands();
        int lit = 0;
        for (int x = 0; x < kPlayerArea.width(); ++x)
            lit += row[4 * x] + row[4 * x + 1] + row[4 * x + 2] > 48 ? 1 : 0;
        if (lit <= kPlayerArea.width() / 4)
            m_darkSeen = true;
        else if (m_darkSeen && m_core && m_core->outputOnContext())
            m_shownAt = Clock::now();
    }

    QQuickWindow &m_window;
    QObject m_context;
    mutable std::mutex m_mutex;
    std::shared_ptr<MpvCore> m_core;
    bool m_darkSeen = false;
    std::optional<Clock::time_point> m_shownAt;
};

// The screen's logic and its view, with two channels of the demo provider.
struct ChannelScreen
{
    ChannelScreen(AuthBloc &auth, std::vector<RecordHandle> chosen) : channels(std::move(chosen))
    {
        window.resize(1280, 720);
        window.setColor(Qt::black);
        video.setParentItem(window.contentItem());
        video.setPosition(kPlayerArea.topLeft());
        video.setSize(kPlayerArea.size());
        logic.setAuth(&auth);
        QObject::connect(logic.session(), &PlayerSession::playerChanged, &video,
                         [this] { video.setPlayer(logic.player()); });
        window.show();
    }

    ~ChannelScreen() { logic.close(); }

    // Chooses the next channel; how long until its first frame shows, or
    // nothing within 20 s.
    std::optional<Clock::duration> changeChannel()
    {
        const RecordHandle &channel = channels[next++ % channels.size()];
        frames.restart();
        const Clock::time_point chosen = Clock::now();
        logic.choose(channel);
        // The new player's core, once the 100 ms wait has made it.
        std::shared_ptr<MpvCore> watched;
        const bool shown = QTest::qWaitFor(
            [&] {
                if (!watched && logic.player() && logic.player()->core()) {
                    watched = logic.player()->core();
                    frames.follow(watched);
                }
                return frames.shownAt().has_value();
            },
            20'000);
        if (!shown)
            return std::nullopt;
        return *frames.shownAt() - chosen;
    }

    PlatformServices services;
    LiveChannelsScreenLogic logic{services};
    QQuickWindow window;
    VideoItem video;
    FirstFrameWatch frames{window};
    std::vector<RecordHandle> channels;
    std::size_t next = 0;
};

AuthBloc *signedIn = nullptr;
std::unique_ptr<ChannelScreen> screen;
// What the bare handle opens: one of the two channels (every live channel of
// the demo provider serves the same stream).
QByteArray bareAddress;

// One change per repetition, between two channels that take turns; the
// first repetition opens the first channel untimed. Each new channel plays a
// second before the next change, as a viewer would look at it at least.
void BM_ChannelChange(benchmark::State &state)
{
    if (!screen) {
        QCoro::Task<IpTvApi::List<ChannelLive>> listing =
            IpTvApi().getLiveChannels(QStringLiteral("1"));
        const IpTvApi::List<ChannelLive> listed = QCoro::waitFor(listing);
        std::vector<RecordHandle> chosen;
        for (const ChannelLive &channel : listed.value_or(std::vector<ChannelLive>{}))
            if (channel.stream_id() == "101" || channel.stream_id() == "102")
                chosen.emplace_back(channel);
        if (chosen.size() != 2) {
            state.SkipWithError("the demo provider did not list channels 101 and 102");
            return;
        }
        screen = std::make_unique<ChannelScreen>(*signedIn, std::move(chosen));
        if (!QTest::qWaitForWindowExposed(&screen->window) || !screen->changeChannel()) {
            state.SkipWithError("the first channel did not show");
            return;
        }
        QTest::qWait(1000);
    }
    for (auto _ : state) {
        const std::optional<Clock::duration> took = screen->changeChannel();
        if (!took) {
            state.SkipWithError("the new channel did not show within 20 s");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(*took).count());
        QTest::qWait(1000);
    }
}

// As bench_zap opens it (bare_libmpv_open.h).
void BM_ChannelOpenBareLibmpv(benchmark::State &state)
{
    // Nothing else plays meanwhile.
    screen.reset();
    timeBareLibmpvOpens(state, bareAddress);
}

// One change (or open) per measurement, twenty measurements, median reported.
void oneEachOfTwenty(benchmark::internal::Benchmark *registered)
{
    registered->UseManualTime()->Iterations(1)->Repetitions(20)->ReportAggregatesOnly(true);
    registered->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_ChannelChange)->Apply(oneEachOfTwenty);
BENCHMARK(BM_ChannelOpenBareLibmpv)->Apply(oneEachOfTwenty);

} // namespace

int main(int argc, char **argv)
{
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    TemporaryDataFolder data;
    QCoro::waitFor(openStorage());
    DemoProvider demo;
    if (!demo.isRunning())
        return 1;
    AuthApi api;
    AuthBloc auth(api);
    auth.registerUser(demo.username(), demo.password(), demo.baseUrl());
    if (!QTest::qWaitFor([&] { return auth.kind() == AuthBloc::Success; }, 10'000))
        return 1;
    signedIn = &auth;
    bareAddress = demo.streamUrl(QString(), QStringLiteral("102")).toEncoded();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    screen.reset();
    return 0;
}
