// The channel search over big lists. Run: ./build/bench/bench_search
//
//   SearchMatch/<letters>    the rows of 100 000 lower-cased names that contain
//                            a text of 1, 3 or 8 letters
//   SearchPlainPass          one pass over the same lower-cased bytes, row by
//                            row, that reads every byte once (its blanks counted)
//   SearchNarrow/<rows>      one letter typed ("n" to "ne", "ne" to "new", "new"
//                            to "news")
//   SearchWiden/<rows>       one letter taken back ("news" to "new", ...)
//   SearchClear/<rows>       the search cleared ("news" to "")
//                            each through a screen's search filter with a GridView
//                            attached, browsed down a page first, until the
//                            view has laid out its cells again, over 100 000
//                            and 1 000 channels; SearchClear also reports the
//                            resident memory before the first letter and
//                            after clearing (rss_before_mb, rss_cleared_mb,
//                            rss_ratio)
// Goals: a filter costs at most 2x the plain pass; each search step over
// 100 000 channels at most 3x the same step over 1 000; the resident memory
// after clearing at most 1.2x the one before the first letter.

#include "logic/models/channel_list_model.h"
#include "logic/models/folded_names.h"
#include "logic/models/search_filter.h"
#include "repository/models/record_lists.h"
#include "resident_memory.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickRenderControl>
#include <QQuickWindow>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>

namespace {

constexpr std::array<std::string_view, 12> words{"Sport",  "News",   "Kids",   "Movies",
                                                 "Music",  "Docu",   "Ärzte",  "Family",
                                                 "Comedy", "Nature", "Planet", "Cinema"};
constexpr std::array<std::string_view, 6> prefixes{"EN: ", "DE: ", "FR: ", "UK: ", "4K: ", ""};

// Names like "DE: Sport Planet 123 HD", the same for every run.
std::vector<std::string> channelNames(std::size_t count)
{
    std::uint64_t state = 0x2545F4914F6CDD1DULL;
    const auto below = [&state](std::size_t bound) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return std::size_t(state >> 33) % bound;
    };
    std::vector<std::string> names;
    names.reserve(count);
    for (std::size_t row = 0; row < count; ++row) {
        std::string name(prefixes[below(prefixes.size())]);
        name += words[below(words.size())];
        name += ' ';
        name += words[below(words.size())];
        name += ' ' + std::to_string(row) + (row % 3 ? " HD" : "");
        names.push_back(std::move(name));
    }
    return names;
}

const FoldedNames &foldedNames()
{
    static const FoldedNames folded = [] {
        FoldedNames names;
        for (const std::string &name : channelNames(100'000))
            names.append(QString::fromStdString(name));
        return names;
    }();
    return folded;
}

void SearchMatch(benchmark::State &state)
{
    static constexpr std::array<std::string_view, 3> texts{"p", "spo", "sport pl"};
    const std::string_view text = state.range(0) == 1   ? texts[0]
                                  : state.range(0) == 3 ? texts[1]
                                                        : texts[2];
    const FoldedNames &names = foldedNames();
    std::size_t matches = 0;
    for (auto _ : state) {
        std::vector<int> rows = names.matching(text);
        matches = rows.size();
        benchmark::DoNotOptimize(rows.data());
    }
    state.counters["matches"] = double(matches);
    state.SetBytesProcessed(std::int64_t(state.iterations() * names.bytes().size()));
}

void SearchPlainPass(benchmark::State &state)
{
    const FoldedNames &names = foldedNames();
    const std::string_view bytes = names.bytes();
    for (auto _ : state) {
        std::size_t blanks = 0;
        std::uint32_t begin = 0;
        for (const std::uint32_t end : names.ends()) {
            blanks += std::size_t(std::count(bytes.begin() + begin, bytes.begin() + end, ' '));
            begin = end;
        }
        benchmark::DoNotOptimize(blanks);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * bytes.size()));
}

std::shared_ptr<const std::vector<ChannelLive>> channels(std::size_t count)
{
    nlohmann::json answer = nlohmann::json::array();
    std::size_t id = 0;
    for (const std::string &name : channelNames(count))
        answer.push_back({{"name", name}, {"stream_id", ++id}});
    return std::make_shared<const std::vector<ChannelLive>>(readChannelLiveList(answer.dump()));
}

// A grid like the live channels screen's, driven without drawing: polishing
// the window lays its cells out.
constexpr auto gridQml = R"(
import QtQuick
GridView {
    width: 1280
    height: 720
    cellWidth: 640
    cellHeight: 91
    onCountChanged: {
        if (count > 0 && currentIndex < 0)
            currentIndex = 0;
    }
    delegate: Rectangle {
        required property string name
        width: 630
        height: 81
        radius: 10
        color: "#2D2A3B"
        Text { anchors.centerIn: parent; text: parent.name; color: "white" }
    }
}
)";

// The cell the arrows of a remote reach while browsing a list: the grid
// follows it down past its first page.
constexpr int browsedRow = 30;

// The list model of `count` channels with the grid attached.
class SearchedGrid
{
public:
    explicit SearchedGrid(std::size_t count) : m_window(&m_control)
    {
        m_list.show(channels(count));
        m_model.setSource(&m_list);
        m_component.setData(gridQml, QUrl());
        m_window.resize(1280, 720);
        m_object.reset(m_component.create());
        m_grid = qobject_cast<QQuickItem *>(m_object.get());
        if (!m_grid)
            return;
        m_grid->setParentItem(m_window.contentItem());
        m_grid->setProperty("model", QVariant::fromValue(&m_model));
        layOut();
    }

    [[nodiscard]] QString error() const { return m_grid ? QString() : m_component.errorString(); }

    // Until the grid has laid out its cells again and dropped those it let go,
    // as a turn of the event loop would.
    void layOut()
    {
        m_control.polishItems();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // As the screens do, the current cell goes to the first row first.
    void search(const QString &text)
    {
        m_grid->setProperty("currentIndex", 0);
        m_model.setSearch(text);
        layOut();
    }

    // The arrows' way down the list: the current cell and the view follow.
    void browse()
    {
        const int row = std::min(browsedRow, m_model.rowCount() - 1);
        m_grid->setProperty("currentIndex", row);
        QMetaObject::invokeMethod(m_grid, "positionViewAtIndex", Q_ARG(int, row),
                                  Q_ARG(int, 4 /* Contain */));
        layOut();
    }

    void count(benchmark::State &state) const
    {
        state.counters["rows"] = double(m_model.rowCount());
        state.counters["cells"] =
            double(m_grid->property("contentItem").value<QQuickItem *>()->childItems().size());
    }

private:
    ChannelListModel m_list;
    // The screen's own search over the holder's list.
    SearchFilter m_model;
    QQmlEngine m_engine;
    QQmlComponent m_component{&m_engine};
    QQuickRenderControl m_control;
    QQuickWindow m_window;
    std::unique_ptr<QObject> m_object;
    QQuickItem *m_grid = nullptr;
};

// One change of the search text each iteration, `from` to `to`, over a grid
// browsed down to browsedRow under `from`. The first search folds the names
// once for the list, before the timing.
void searchStep(benchmark::State &state, std::span<const std::pair<QString, QString>> steps)
{
    SearchedGrid grid(std::size_t(state.range(0)));
    if (!grid.error().isEmpty()) {
        state.SkipWithError(qPrintable(grid.error()));
        return;
    }
    const double residentBefore = residentMegabytes();
    grid.search(steps.front().first);
    std::size_t next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto &[from, to] = steps[next];
        grid.search(from);
        grid.browse();
        state.ResumeTiming();
        grid.search(to);
        next = (next + 1) % steps.size();
    }
    grid.count(state);
    if (steps.front().second.isEmpty()) {
        const double residentAfter = residentMegabytes();
        state.counters["rss_before_mb"] = residentBefore;
        state.counters["rss_cleared_mb"] = residentAfter;
        state.counters["rss_ratio"] = residentAfter / residentBefore;
    }
}

const std::array<std::pair<QString, QString>, 3> narrowing{
    {{u"n"_qs, u"ne"_qs}, {u"ne"_qs, u"new"_qs}, {u"new"_qs, u"news"_qs}}};
const std::array<std::pair<QString, QString>, 3> widening{
    {{u"news"_qs, u"new"_qs}, {u"new"_qs, u"ne"_qs}, {u"ne"_qs, u"n"_qs}}};
const std::array<std::pair<QString, QString>, 1> clearing{{{u"news"_qs, QString()}}};

void SearchNarrow(benchmark::State &state)
{
    searchStep(state, narrowing);
}

void SearchWiden(benchmark::State &state)
{
    searchStep(state, widening);
}

void SearchClear(benchmark::State &state)
{
    searchStep(state, clearing);
}

} // namespace

BENCHMARK(SearchMatch)->Arg(1)->Arg(3)->Arg(8)->Unit(benchmark::kMicrosecond);
BENCHMARK(SearchPlainPass)->Unit(benchmark::kMicrosecond);
// Clearing first: its resident memory is read before narrowing and widening
// have grown the heap.
BENCHMARK(SearchClear)->Arg(100'000)->Arg(1'000)->Unit(benchmark::kMillisecond);
BENCHMARK(SearchNarrow)->Arg(100'000)->Arg(1'000)->Unit(benchmark::kMillisecond);
BENCHMARK(SearchWiden)->Arg(100'000)->Arg(1'000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
