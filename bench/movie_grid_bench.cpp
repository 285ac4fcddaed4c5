// The movie grid over the demo provider's large movie category, in the
// application's own window. Run: ./build/bench/bench_movie_grid
//
//   GridFirstPosters       from the stream list's answer to the first row of
//                          posters shown (100 000 titles; the first run
//                          fetches them, later ones read the disk cache)
//   GridKeystroke/<rows>   one letter typed ("movie 1" to "movie 12") through
//                          the grid's list model, until the grid has laid
//                          its cells out again, over 100 000 and 1 000 titles
//   GridScrollPosters      down 150 rows by keys at a remote's key repeat: the
//                          pictures requested on the way (picture_requests)
//                          and the time from the last key to the posters in
//                          sight
//   GridScrollMemory       resident memory after the first screen of posters
//                          (rss_first_mb) and after going down by keys from
//                          the first row to the last, its posters shown
//                          (rss_last_mb)
// Goals: the keystroke over 100 000 titles at most 3x the one over 1 000; the
// memory after the last row close to the one after the first screen.

#include "app/state_holders.h"
#include "logic/blocs/auth/auth_bloc.h"
#include "logic/blocs/categories/channels/channels_bloc.h"
#include "logic/models/search_filter.h"
#include "resident_memory.h"
#include "support/app_window.h"
#include "support/demo_provider.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

Q_IMPORT_QML_PLUGIN(LumaroPlugin)

namespace {

// The demo provider's long movie category.
const QString bulkCategory = QStringLiteral("91");

QQuickItem *visibleItem(QQuickItem *root, const QString &name)
{
    if (!root || !root->isVisible())
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (QQuickItem *child : root->childItems())
        if (QQuickItem *found = visibleItem(child, name))
            return found;
    return nullptr;
}

// The posters shown inside the window's height.
int postersInSight(QQuickItem *root, qreal windowHeight)
{
    if (!root || !root->isVisible())
        return 0;
    if (root->objectName() == u"poster") {
        const qreal y = root->mapToScene(QPointF()).y();
        return y >= 0 && y + root->height() <= windowHeight ? 1 : 0;
    }
    int count = 0;
    for (QQuickItem *child : root->childItems())
        count += postersInSight(child, windowHeight);
    return count;
}

// One application window, signed in to one of two providers: 100 000 and
// 1 000 titles in the long category.
class Setting
{
public:
    static Setting &instance()
    {
        static Setting setting;
        return setting;
    }

    AppWindow &app() { return *m_app; }

    // The movie grid of the long category, its list shown, over a provider of
    // that many titles.
    QQuickItem *openGrid(int titles)
    {
        DemoProvider &provider = titles == 1'000 ? m_small : m_large;
        AuthBloc &auth = StateHolders::instance().authBloc();
        if (m_signedIn != &provider) {
            auth.registerUser(provider.username(), provider.password(), provider.baseUrl());
            if (!QTest::qWaitFor([&] { return auth.kind() == AuthBloc::Success; }, 30000))
                return nullptr;
            m_signedIn = &provider;
        }
        m_app->clearAndOpen(QStringLiteral("/home"));
        if (!m_app->waitForScreen(QStringLiteral("home")))
            return nullptr;
        QMetaObject::invokeMethod(m_app->navigator(), "pushNamed",
                                  Q_ARG(QString, QStringLiteral("/categories-movie")),
                                  Q_ARG(QVariant, QVariant()));
        if (!m_app->waitForScreen(QStringLiteral("MovieCategoriesScreen")))
            return nullptr;
        QMetaObject::invokeMethod(m_app->currentScreen(), "chosen", Q_ARG(QString, bulkCategory));
        if (!m_app->waitForScreen(QStringLiteral("MovieChannels")))
            return nullptr;
        // The grid shows once the list is in, which on a busy machine comes
        // well after the screen.
        const bool shown = QTest::qWaitFor(
            [&] {
                QQuickItem *shownGrid = grid();
                return shownGrid && shownGrid->property("count").toInt() == titles;
            },
            120000);
        return shown ? grid() : nullptr;
    }

    QQuickItem *grid() const { return visibleItem(m_app->currentScreen(), u"posterGrid"_qs); }

    DemoProvider &largeProvider() { return m_large; }

    // Until the grid shows a whole first screen of posters.
    bool waitForPosters(int count)
    {
        return QTest::qWaitFor(
            [&] {
                return postersInSight(m_app->currentScreen(), m_app->window()->height()) >= count;
            },
            60000);
    }

private:
    Setting()
    {
        m_app = std::make_unique<AppWindow>();
        m_app->addStandInRoute(QStringLiteral("/home"), QStringLiteral("home"));
    }

    static DemoProvider::Options options(int size)
    {
        DemoProvider::Options options;
        options.username = QStringLiteral("demo");
        options.password = QStringLiteral("demo-pass");
        options.size = size;
        return options;
    }

    DemoProvider m_large{options(100'000)};
    DemoProvider m_small{options(1'000)};
    std::unique_ptr<AppWindow> m_app;
    DemoProvider *m_signedIn = nullptr;
};

// The first row of a 1280 x 720 window; the second is cut by its bottom.
constexpr int firstScreen = 5;

void GridFirstPosters(benchmark::State &state)
{
    Setting &setting = Setting::instance();
    ChannelsBloc &channels = StateHolders::instance().channelsBloc();
    for (auto _ : state) {
        QElapsedTimer sinceAnswer;
        QMetaObject::Connection answered =
            QObject::connect(&channels, &ChannelsBloc::stateChanged, [&] {
                if (channels.kind() == ChannelsBloc::MovieSuccess)
                    sinceAnswer.start();
            });
        const bool shown = setting.openGrid(100'000) && setting.waitForPosters(firstScreen);
        QObject::disconnect(answered);
        if (!shown || !sinceAnswer.isValid()) {
            state.SkipWithError("no posters shown");
            return;
        }
        state.SetIterationTime(double(sinceAnswer.nsecsElapsed()) / 1e9);
    }
}

void GridKeystroke(benchmark::State &state)
{
    Setting &setting = Setting::instance();
    QQuickItem *grid = setting.openGrid(int(state.range(0)));
    if (!grid || !QTest::qWaitFor([&] { return grid->property("count").toInt() == state.range(0); },
                                  60000)) {
        state.SkipWithError("no list");
        return;
    }
    // The grid screen's own search.
    SearchFilter &model =
        *setting.app().currentScreen()->property("channels").value<SearchFilter *>();
    QQuickWindow *window = setting.app().window();
    for (auto _ : state) {
        state.PauseTiming();
        model.setSearch(QStringLiteral("movie 1"));
        QQuickTest::qWaitForPolish(window);
        state.ResumeTiming();
        // As the title bar's search does: the current cell first, then the text.
        grid->setProperty("currentIndex", 0);
        model.setSearch(QStringLiteral("movie 12"));
        QQuickTest::qWaitForPolish(window);
    }
    model.setSearch(QString());
}

void GridScrollMemory(benchmark::State &state)
{
    Setting &setting = Setting::instance();
    for (auto _ : state) {
        QQuickItem *grid = setting.openGrid(100'000);
        if (!grid || !setting.waitForPosters(firstScreen)) {
            state.SkipWithError("no posters shown");
            return;
        }
        const double first = residentMegabytes();
        grid->forceActiveFocus();
        const int rows = (grid->property("count").toInt() + 4) / 5;
        for (int row = 1; row < rows; ++row) {
            setting.app().key(Qt::Key_Down);
            // A remote's key repeat: the window draws now and then.
            if (row % 50 == 0)
                QTest::qWait(1);
        }
        if (grid->property("currentIndex").toInt() < (rows - 1) * 5 || !setting.waitForPosters(5)) {
            state.SkipWithError("the last row was not reached");
            return;
        }
        const double last = residentMegabytes();
        state.counters["rss_first_mb"] = first;
        state.counters["rss_last_mb"] = last;
        state.counters["rss_ratio"] = last / first;
    }
}

// Down 150 rows by keys at a remote's key repeat (30 a second), then until
// the posters in sight show: the pictures the provider was asked for on the
// way (every poster has an address of its own) and the time from the last key
// to the posters in sight.
void GridScrollPosters(benchmark::State &state)
{
    Setting &setting = Setting::instance();
    DemoProvider &provider = setting.largeProvider();
    constexpr int rows = 150;
    for (auto _ : state) {
        QQuickItem *grid = setting.openGrid(100'000);
        if (!grid || !setting.waitForPosters(firstScreen) || !provider.clearRequests()) {
            state.SkipWithError("no posters shown");
            return;
        }
        grid->forceActiveFocus();
        for (int row = 0; row < rows; ++row) {
            setting.app().key(Qt::Key_Down);
            QTest::qWait(33);
        }
        QElapsedTimer sinceLastKey;
        sinceLastKey.start();
        if (grid->property("currentIndex").toInt() != rows * 5 || !setting.waitForPosters(5)) {
            state.SkipWithError("the posters in sight did not show");
            return;
        }
        state.SetIterationTime(double(sinceLastKey.nsecsElapsed()) / 1e9);
        const QStringList requests = provider.requests();
        state.counters["picture_requests"] =
            double(std::count_if(requests.begin(), requests.end(), [](const QString &target) {
                return target.startsWith(u"/images/");
            }));
    }
}

} // namespace

BENCHMARK(GridFirstPosters)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(GridKeystroke)->Arg(100'000)->Arg(1'000)->Unit(benchmark::kMillisecond);
BENCHMARK(GridScrollMemory)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(GridScrollPosters)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
