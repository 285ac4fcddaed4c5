// Test helper: opens the storage as start-up does and rewrites one value of
// the "favorites" container without end, printing each number once its write
// is acknowledged. The crash test kills it at random moments.

#include "repository/locale/key_value_store.h"
#include "repository/locale/storage.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

constexpr std::size_t payloadSize = 512 * 1024;

QCoro::Task<void> writeForever()
{
    QCoro::Task<void> opening = openStorage();
    co_await opening;
    for (int n = 1;; ++n) {
        StoredValue value{{"n", n}, {"payload", std::string(payloadSize, char('a' + n % 26))}};
        QCoro::Task<void> writing = favoritesLocale().write("counter", std::move(value));
        co_await writing;
        std::printf("%d\n", n);
        std::fflush(stdout);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    QCoro::waitFor(writeForever());
    return 0;
}
