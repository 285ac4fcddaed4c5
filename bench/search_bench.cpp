// The channel search over big lists. Run: ./build/bench/bench_search
//
//   SearchFilter/<letters>   the rows of 100 000 lower-cased names that contain
//                            a text of 1, 3 or 8 letters
//   SearchPlainPass          one pass over the same lower-cased bytes, row by
//                            row, that reads every byte once (its blanks counted)
//   SearchKeystroke100k/1k   one keystroke of search text (typed or taken back)
//                            through the list model with a GridView attached,
//                            until the view has laid out its cells again, over
//                            100 000 and 1 000 channels
// Goals: a filter costs at most 2x the plain pass; a keystroke over 100 000
// channels at most 3x one over 1 000.

#include "logic/models/channel_list_model.h"
#include "logic/models/folded_names.h"
#include "repository/models/record_lists.h"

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
#include <string>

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

void SearchFilter(benchmark::State &state)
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

void keystroke(benchmark::State &state, std::size_t count)
{
    ChannelListModel model;
    model.show(channels(count));
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(gridQml, QUrl());
    QQuickRenderControl control;
    QQuickWindow window(&control);
    window.resize(1280, 720);
    std::unique_ptr<QObject> object(component.create());
    auto *grid = qobject_cast<QQuickItem *>(object.get());
    if (!grid) {
        state.SkipWithError(qPrintable(component.errorString()));
        return;
    }
    grid->setParentItem(window.contentItem());
    grid->setProperty("model", QVariant::fromValue(&model));
    control.polishItems();
    // The first search folds the names once for the list; the keystrokes
    // after it type "news" and take it back letter by letter, each changing
    // the rows at the top of the grid.
    model.setSearch(QStringLiteral("n"));
    control.polishItems();
    static const std::array<QString, 6> typing{u"ne"_qs,  u"new"_qs, u"news"_qs,
                                               u"new"_qs, u"ne"_qs,  u"n"_qs};
    std::size_t next = 0;
    for (auto _ : state) {
        model.setSearch(typing[next]);
        control.polishItems();
        next = (next + 1) % typing.size();
    }
    state.counters["rows"] = double(model.rowCount());
    state.counters["cells"] =
        double(grid->property("contentItem").value<QQuickItem *>()->childItems().size());
}

void SearchKeystroke100k(benchmark::State &state)
{
    keystroke(state, 100'000);
}

void SearchKeystroke1k(benchmark::State &state)
{
    keystroke(state, 1'000);
}

} // namespace

BENCHMARK(SearchFilter)->Arg(1)->Arg(3)->Arg(8)->Unit(benchmark::kMicrosecond);
BENCHMARK(SearchPlainPass)->Unit(benchmark::kMicrosecond);
BENCHMARK(SearchKeystroke100k)->Unit(benchmark::kMicrosecond);
BENCHMARK(SearchKeystroke1k)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
