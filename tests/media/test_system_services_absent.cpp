/*
 * Checks that the wake lock and the system volume report failure when their services are absent,
 * by running each asynchronous call to its end with waitFor and comparing the outcome.
 */
#include "absent_services.h"

#include <QTest>
#include <qcoro/qcorotask.h>

namespace {

// Turns a SystemVolumeError into its text, and success into an empty string. The volume is held by
// reference across the co_await, so it must outlive the task.
QCoro::Task<QString> volumeError(SystemVolume &volume, bool write)
{
    try {
        if (write) {
            QCoro::Task<> setting = volume.set(0.5);
            co_await setting;
        } else {
            QCoro::Task<double> reading = volume.read();
            co_await reading;
        }
    } catch (const SystemVolumeError &error) {
        co_return QString::fromUtf8(error.what());
    }
    co_return QString();
}

} // namespace

// A bare machine: no session bus, no sound server. Every operation fails
// (the test's time-out catches a hang).
class TestSystemServicesAbsent : public QObject
{
    Q_OBJECT

private slots:
    void failQuickly();
};

void TestSystemServicesAbsent::failQuickly()
{
    const std::unique_ptr<PlatformServices> services = absentPlatformServices();
    WakeLock &lock = services->wakeLock();
    WakeLock::Hold hold = lock.hold();
    // The hold is still alive here, so settling has a lock to take and reports false.
    QVERIFY(!QCoro::waitFor(lock.settle()));
    QVERIFY(!lock.held());
    hold.release();
    // With the hold released no lock is wanted, so settling is expected to succeed even here.
    QVERIFY(QCoro::waitFor(lock.settle()));
    QCOMPARE(QCoro::waitFor(volumeError(services->systemVolume(), false)),
             QStringLiteral("Connection refused"));
    QCOMPARE(QCoro::waitFor(volumeError(services->systemVolume(), true)),
             QStringLiteral("Connection refused"));
}

QTEST_GUILESS_MAIN(TestSystemServicesAbsent)
#include "test_system_services_absent.moc"
