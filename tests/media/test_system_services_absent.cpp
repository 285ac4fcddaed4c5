#include "platform/system_volume.h"
#include "platform/wake_lock.h"

#include <QTest>
#include <qcoro/qcorotask.h>

namespace {

QCoro::Task<QString> volumeError(bool write)
{
    try {
        if (write)
            co_await SystemVolume::instance().set(0.5);
        else
            co_await SystemVolume::instance().read();
    } catch (const SystemVolumeError &error) {
        co_return QString::fromUtf8(error.what());
    }
    co_return QString();
}

} // namespace

// A bare machine: no session bus, no sound server (the environment points
// both at nothing). Every operation fails (the test's time-out catches a hang).
class TestSystemServicesAbsent : public QObject
{
    Q_OBJECT

private slots:
    void failQuickly();
};

void TestSystemServicesAbsent::failQuickly()
{
    QVERIFY(!QCoro::waitFor(WakeLock::instance().enable()));
    QVERIFY(!WakeLock::instance().held());
    QVERIFY(QCoro::waitFor(WakeLock::instance().disable()));
    QCOMPARE(QCoro::waitFor(volumeError(false)), QStringLiteral("Connection refused"));
    QCOMPARE(QCoro::waitFor(volumeError(true)), QStringLiteral("Connection refused"));
}

QTEST_GUILESS_MAIN(TestSystemServicesAbsent)
#include "test_system_services_absent.moc"
