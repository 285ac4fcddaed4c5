// Test helper: opens the storage as start-up does and rewrites one value of
// the "favorites" container without end.
//
// Without arguments it waits for each write and prints its number once the
// write is acknowledged; the crash test kills it at random moments.
//
// With --quit-on-signal it runs as the application does: it holds the data
// folder and quits through the event loop on SIGTERM, SIGINT or SIGHUP. Each round
// changes the value twice, so that one save runs while the next change waits
// for it, and prints the second number at once.

#include "app/running_copy.h"
#include "app/termination_signals.h"
#include "repository/locale/key_value_store.h"
#include "repository/locale/private_files.h"
#include "repository/locale/storage.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

constexpr std::size_t payloadSize = 512 * 1024;

QCoro::Task<void> writeCounter(int n)
{
    StoredValue value{{"n", n}, {"payload", std::string(payloadSize, char('a' + n % 26))}};
    return favoritesLocale().write("counter", std::move(value));
}

void print(int n)
{
    std::printf("%d\n", n);
    std::fflush(stdout);
}

QCoro::Task<void> writeForever()
{
    QCoro::Task<void> opening = openStorage();
    co_await opening;
    for (int n = 1;; ++n) {
        QCoro::Task<void> writing = writeCounter(n);
        co_await writing;
        print(n);
    }
}

QCoro::Task<void> writeInPairsForever()
{
    QCoro::Task<void> opening = openStorage();
    co_await opening;
    for (int n = 2;; n += 2) {
        QCoro::Task<void> running = writeCounter(n - 1);
        QCoro::Task<void> waiting = writeCounter(n);
        print(n);
        co_await running;
        co_await waiting;
    }
}

int writeUntilSignalled()
{
    RunningCopy runningCopy(dataFolder());
    if (runningCopy.claim() != RunningCopy::Claim::Owner)
        return 2;
    TerminationSignals terminationSignals;
    terminationSignals.quitOnArrival();
    writeInPairsForever();
    return QCoreApplication::exec();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    if (QCoreApplication::arguments().contains(QStringLiteral("--quit-on-signal")))
        return writeUntilSignalled();
    QCoro::waitFor(writeForever());
    return 0;
}
