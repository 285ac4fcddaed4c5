// Provider list answers, from bytes to records, against simdjson's DOM parse of
// the same bytes, and a movie answer with stretches that its cutting into
// pieces must get past (AwkwardMoviesIngest). Run: ./build/bench/bench_ingest
//
// Counters (per byte of the answer):
//   held_per_byte       heap bytes the records hold after the ingest
//   peak_per_byte       most heap bytes held at once during an ingest, with the
//                       thread's parser already sized (every answer after the first)
//   cold_peak_per_byte  the same for a thread's first answer, parser grown from nothing
//   retained_per_byte   parser and input buffer a thread keeps for its next answer
// Heap bytes are counted in an untimed pass of its own.

#include "counting_allocator.h"

#include "repository/models/catalogue_readers.h"
#include "repository/models/record_lists.h"

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <array>
#include <cstdint>
#include <string>
#include <thread>

namespace {

constexpr std::size_t answerRecords = 100'000;

class Random
{
public:
    std::size_t below(std::size_t bound)
    {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::size_t>(m_state >> 33) % bound;
    }
    template <class Array> auto pick(const Array &values) { return values[below(values.size())]; }

private:
    uint64_t m_state = 0x2545F4914F6CDD1DULL;
};

constexpr std::array<std::string_view, 16> words{
    "Night",  "River", "Last",  "Empire", "Silent", "Golden", "Storm",    "Garden",
    "Amélie", "Léon",  "Tōkyō", "Shadow", "Winter", "Broken", "Midnight", "Road"};
constexpr std::array<std::string_view, 8> prefixes{
    "EN: ", "DE: ", "FR: ", "4K: ", "NL: ", "IT: ", "ES: ", "UK: "};
constexpr std::array<std::string_view, 4> extensions{"mkv", "mp4", "avi", "mkv"};

std::string title(Random &random, std::size_t wordCount)
{
    std::string name(random.pick(prefixes));
    for (std::size_t i = 0; i < wordCount; ++i) {
        if (i)
            name += ' ';
        name += random.pick(words);
    }
    return name;
}

// A poster address as the provider's encoder writes it, slashes escaped.
std::string imageUrl(Random &random, std::string_view host)
{
    std::string url = "https:\\/\\/";
    url += host;
    url += "\\/t\\/p\\/w600_and_h900_bestv2\\/";
    static constexpr std::string_view letters =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int i = 0; i < 27; ++i)
        url += letters[random.below(letters.size())];
    url += ".jpg";
    return url;
}

// Stretches where no cut by shape serves, as some providers' answers have
// them: element boundaries' shapes in names and in nested lists of objects,
// and one element of 700 KiB.
std::string awkwardName(std::string name, std::size_t i)
{
    return i % 100 == 0 ? name + " },{ Chapter Two },{" : name;
}

std::string awkwardCategoryIds(const std::string &id, std::size_t i)
{
    std::string ids = "{\"id\":" + id + "},{\"id\":" + std::to_string(i % 300) + "}";
    if (i == answerRecords / 2)
        ids += ",{\"note\":\"" + std::string(700 * 1024, 'x') + "\"}";
    return ids;
}

std::string movieAnswer(bool awkward)
{
    Random random;
    std::string body = "[";
    for (std::size_t i = 0; i < answerRecords; ++i) {
        if (i)
            body += ',';
        const std::size_t rating = random.below(90) + 10;
        body += "{\"num\":" + std::to_string(i + 1) + ",\"name\":\"" +
                (awkward ? awkwardName(title(random, 3), i) : title(random, 3)) + " (" +
                std::to_string(1960 + random.below(65)) +
                ")\",\"stream_type\":\"movie\",\"stream_id\":" +
                std::to_string(100000 + random.below(900000)) + ",\"stream_icon\":\"" +
                imageUrl(random, "image.tmdb.org") + "\",\"rating\":\"" +
                std::to_string(rating / 10) + "." + std::to_string(rating % 10) +
                "\",\"rating_5based\":" + std::to_string(rating / 20) + "." +
                std::to_string(rating % 20 / 2) + ",\"added\":\"" +
                std::to_string(1500000000 + random.below(200000000)) +
                "\",\"is_adult\":0,\"category_id\":\"" + std::to_string(random.below(300)) +
                "\",\"category_ids\":[" +
                (awkward ? awkwardCategoryIds(std::to_string(random.below(300)), i)
                         : std::to_string(random.below(300))) +
                "],\"container_extension\":\"" + std::string(random.pick(extensions)) +
                "\",\"custom_sid\":null,\"direct_source\":\"\"}";
    }
    body += "]";
    return body;
}

std::string liveAnswer()
{
    Random random;
    std::string body = "[";
    for (std::size_t i = 0; i < answerRecords; ++i) {
        if (i)
            body += ',';
        const std::string name = title(random, 2) + (random.below(2) ? " HD" : " FHD");
        std::string epgId = "null";
        if (random.below(4))
            epgId = "\"" + std::string(random.pick(words)) + std::to_string(i) + ".de\"";
        body +=
            "{\"num\":" + std::to_string(i + 1) + ",\"name\":\"" + name +
            "\",\"stream_type\":\"live\",\"stream_id\":" + std::to_string(10000 + i) +
            ",\"stream_icon\":\"" + imageUrl(random, "logos.example-provider.net") +
            "\",\"epg_channel_id\":" + epgId + ",\"added\":\"" +
            std::to_string(1500000000 + random.below(200000000)) +
            "\",\"is_adult\":0,\"category_id\":\"" + std::to_string(random.below(200)) +
            "\",\"category_ids\":[" + std::to_string(random.below(200)) +
            "],\"custom_sid\":\"\",\"tv_archive\":" + std::to_string(random.below(2)) +
            ",\"direct_source\":\"\",\"tv_archive_duration\":" + std::to_string(random.below(8)) +
            "}";
    }
    body += "]";
    return body;
}

const std::string &movies()
{
    static const std::string answer = movieAnswer(false);
    return answer;
}

const std::string &awkwardMovies()
{
    static const std::string answer = movieAnswer(true);
    return answer;
}

const std::string &lives()
{
    static const std::string answer = liveAnswer();
    return answer;
}

struct HeapUse
{
    std::size_t held = 0;
    std::size_t peak = 0;
    std::size_t retained = 0; // kept by the thread for its next answer
};

template <class Read> HeapUse measuredIngest(const std::string &answer, Read read)
{
    heap::setCounting(true);
    const std::size_t before = heap::liveBytes();
    heap::resetPeak();
    HeapUse use;
    {
        auto records = read(answer);
        benchmark::DoNotOptimize(records.data());
        use.held = heap::liveBytes() - before;
        use.peak = heap::peakBytes() - before;
    }
    use.retained = heap::liveBytes() - before;
    heap::setCounting(false);
    return use;
}

template <class Read> void ingest(benchmark::State &state, const std::string &answer, Read read)
{
    // A new thread starts with an empty parser: its first answer grows it.
    HeapUse cold;
    std::thread([&] { cold = measuredIngest(answer, read); }).join();
    benchmark::DoNotOptimize(read(answer).data()); // sizes this thread's parser

    HeapUse warm;
    for (auto _ : state) {
        auto records = read(answer);
        benchmark::DoNotOptimize(records.data());
        state.PauseTiming();
        records = {};
        warm = measuredIngest(answer, read);
        state.ResumeTiming();
    }
    const double bytes = double(answer.size());
    state.SetBytesProcessed(int64_t(state.iterations() * answer.size()));
    state.counters["answer_MB"] = bytes / 1e6;
    state.counters["held_per_byte"] = double(warm.held) / bytes;
    state.counters["peak_per_byte"] = double(warm.peak) / bytes;
    state.counters["cold_peak_per_byte"] = double(cold.peak) / bytes;
    state.counters["retained_per_byte"] = double(cold.retained) / bytes;
    state.SetLabel("on-demand " + std::string(catalogueReaders().kernel) + ", stage 1 " +
                   std::string(simdjson::get_active_implementation()->name()));
}

void domParse(benchmark::State &state, const std::string &answer)
{
    const simdjson::padded_string padded(answer);
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element root = parser.parse(padded);
        benchmark::DoNotOptimize(root);
    }
    state.SetBytesProcessed(int64_t(state.iterations() * answer.size()));
    state.counters["answer_MB"] = double(answer.size()) / 1e6;
    state.SetLabel(std::string("DOM ") +
                   std::string(simdjson::get_active_implementation()->name()));
}

void MoviesIngest(benchmark::State &state)
{
    ingest(state, movies(), readChannelMovieList);
}

void MoviesDomParse(benchmark::State &state)
{
    domParse(state, movies());
}

void AwkwardMoviesIngest(benchmark::State &state)
{
    ingest(state, awkwardMovies(), readChannelMovieList);
}

void LiveChannelsIngest(benchmark::State &state)
{
    ingest(state, lives(), readChannelLiveList);
}

void LiveChannelsDomParse(benchmark::State &state)
{
    domParse(state, lives());
}

} // namespace

BENCHMARK(MoviesIngest)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(MoviesDomParse)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(AwkwardMoviesIngest)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(LiveChannelsIngest)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(LiveChannelsDomParse)->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();
