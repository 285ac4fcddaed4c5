// Saving and opening a storage container whose favourites-like list is
// 1 MB or 8 MB of JSON text: the cost a write or a start pays.

#include "repository/locale/key_value_store.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Whole entries are added until the text reaches the size asked for, so it ends over by less than
// one entry plus the closing bracket; a size of 0 gives "[]".
StoredValue listText(std::size_t bytes)
{
    std::string text = "[";
    for (int n = 0; text.size() < bytes; ++n) {
        if (n > 0)
            text += ", ";
        text += R"({"stream_id": ")" + std::to_string(n) +
                R"(", "name": "Channel name that is long enough", "stream_icon": )" +
                R"("http://images.test/logo.png", "category_id": "12"})";
    }
    return StoredValue(text + "]");
}

void saveContainer(benchmark::State &state)
{
    // Declared before the store, so the folder is removed only after the store is destroyed.
    QTemporaryDir folder;
    KeyValueStore store(folder.path());
    KeyValueContainer *container = QCoro::waitFor(store.open(QStringLiteral("favorites")));
    const StoredValue value = listText(std::size_t(state.range(0)));
    // The same key each time, so the data does not grow with the iteration count.
    for (auto _ : state)
        QCoro::waitFor(container->write("alice-fav-lives", value));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void openContainer(benchmark::State &state)
{
    QTemporaryDir folder;
    {
        // This store is gone before timing starts; the loop finds only what the folder holds.
        KeyValueStore store(folder.path());
        KeyValueContainer *container = QCoro::waitFor(store.open(QStringLiteral("favorites")));
        QCoro::waitFor(container->write("alice-fav-lives", listText(std::size_t(state.range(0)))));
    }
    for (auto _ : state) {
        // A new store each time, so no open can reuse an earlier store's container; building and
        // destroying it is timed too.
        KeyValueStore store(folder.path());
        benchmark::DoNotOptimize(QCoro::waitFor(store.open(QStringLiteral("favorites"))));
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

BENCHMARK(saveContainer)->Arg(1 << 20)->Arg(8 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(openContainer)->Arg(1 << 20)->Arg(8 << 20)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char *argv[])
{
    // Key file path only: a benchmark must not reach the user's keyring.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/lumaro-bench-bus");
    qputenv("QT_LOGGING_RULES", "lumaro.debug=false");
    // QCoro::waitFor() runs an event loop, which needs the application object to exist first.
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
