// Memory while zapping: the live channels screen in the application's own
// window over the demo provider's long live category, its first channel
// shown full size, then Page Down through 100 other channels, each played
// to its first frame and watched for half a second. Reports the resident
// memory after the first channel (rss_first_mb) and after the last one
// (rss_last_mb). Goal: rss_ratio at most 1.2.
// Needs a display with OpenGL: xvfb-run -a -s "-screen 0 1280x720x24"
// ./build/bench/bench_zap_memory

#include "app/state_holders.h"
#include "logic/blocs/auth/auth_bloc.h"
#include "logic/blocs/categories/channels/channels_bloc.h"
#include "logic/cubits/video/video_cubit.h"
#include "logic/models/record_list_model.h"
#include "platform/media_engine.h"
#include "platform/media_player.h"
#include "presentation/screens/live/live_channels_screen_logic.h"
#include "resident_memory.h"
#include "support/app_window.h"
#include "support/demo_provider.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <benchmark/benchmark.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(LumaroPlugin)

namespace {

// The demo provider's long live category and its length here.
const QString kBulkCategory = QStringLiteral("90");
constexpr int kChannels = 120;
constexpr int kZaps = 100;
constexpr int kWatchMs = 500;

DemoProvider::Options providerOptions()
{
    DemoProvider::Options options;
    options.username = QStringLiteral("demo");
    options.password = QStringLiteral("demo-pass");
    options.size = kChannels;
    return options;
}

LiveChannelsScreenLogic *channelsLogic(AppWindow &app)
{
    QQuickItem *screen = app.currentScreen();
    return screen ? screen->findChild<LiveChannelsScreenLogic *>() : nullptr;
}

// Until the channel shown in that row plays.
bool playsRow(LiveChannelsScreenLogic &logic, int row)
{
    const QString streamId =
        logic.channels()->record(row).value(QStringLiteral("stream_id")).toString();
    return QTest::qWaitFor(
        [&] {
            return logic.currentStreamId() == streamId && logic.player() &&
                   logic.player()->playing();
        },
        20'000);
}

void ZapMemory(benchmark::State &state)
{
    MediaEngine::instance().setDefaultOptions(MediaPlayerOptions{.ytdl = false, .audio = false});
    DemoProvider provider(providerOptions());
    AppWindow app;
    if (!provider.isRunning() || !app.isOpen()) {
        state.SkipWithError("no provider or no window");
        return;
    }
    app.addStandInRoute(QStringLiteral("/home"), QStringLiteral("home"));
    AuthBloc &auth = StateHolders::instance().authBloc();
    auth.registerUser(provider.username(), provider.password(), provider.baseUrl());
    if (!QTest::qWaitFor([&] { return auth.kind() == AuthBloc::Success; }, 30'000)) {
        state.SkipWithError("not signed in");
        return;
    }
    app.clearAndOpen(QStringLiteral("/home"));
    QMetaObject::invokeMethod(app.navigator(), "pushNamed",
                              Q_ARG(QString, QStringLiteral("/categories-live")),
                              Q_ARG(QVariant, QVariant()));
    if (!app.waitForScreen(QStringLiteral("LiveCategoriesScreen"))) {
        state.SkipWithError("no live categories");
        return;
    }
    QMetaObject::invokeMethod(app.currentScreen(), "chosen", Q_ARG(QString, kBulkCategory));
    ChannelsBloc &channels = StateHolders::instance().channelsBloc();
    if (!app.waitForScreen(QStringLiteral("LiveChannelsScreen")) ||
        !QTest::qWaitFor([&] { return channels.kind() == ChannelsBloc::LiveSuccess; }, 30'000)) {
        state.SkipWithError("no live channels");
        return;
    }
    LiveChannelsScreenLogic *logic = channelsLogic(app);
    if (!logic || logic->channels()->rowCount() != kChannels) {
        state.SkipWithError("the long category is not listed");
        return;
    }
    for (auto _ : state) {
        const RecordHandle first = logic->channels()->record(0);
        logic->choose(first);
        if (!playsRow(*logic, 0)) {
            state.SkipWithError("the first channel did not play");
            return;
        }
        // The second choice of the playing channel: full size, as zapping is.
        logic->choose(first);
        if (!QTest::qWaitFor([] { return StateHolders::instance().videoCubit().fullStream(); })) {
            state.SkipWithError("no full size");
            return;
        }
        QTest::qWait(kWatchMs);
        const double firstMb = residentMegabytes();
        for (int zap = 1; zap <= kZaps; ++zap) {
            app.key(Qt::Key_PageDown);
            if (!playsRow(*logic, zap)) {
                state.SkipWithError("a channel did not play");
                return;
            }
            QTest::qWait(kWatchMs);
        }
        const double lastMb = residentMegabytes();
        state.counters["rss_first_mb"] = firstMb;
        state.counters["rss_last_mb"] = lastMb;
        state.counters["rss_ratio"] = lastMb / firstMb;
    }
    logic->close();
}

} // namespace

BENCHMARK(ZapMemory)->Iterations(1)->Unit(benchmark::kSecond);

int main(int argc, char **argv)
{
    // The screens' debug lines would bury the figures.
    qputenv("QT_LOGGING_RULES", "lumaro.debug=false");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
