#include "platform/system_volume.h"
#include "platform/wake_lock.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <qcoro/qcorotask.h>

namespace {

// The desktop's screen saver as the wake lock sees it: counts the requests.
class ScreenSaver : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

public:
    int inhibits = 0;
    QList<uint> released;
    uint lastCookie = 0;

public slots:
    uint Inhibit(const QString &, const QString &);
    void UnInhibit(uint cookie);
};

uint ScreenSaver::Inhibit(const QString &, const QString &)
{
    ++inhibits;
    return lastCookie = 40 + inhibits;
}

void ScreenSaver::UnInhibit(uint cookie)
{
    released.append(cookie);
}

QCoro::Task<double> readVolume()
{
    co_return co_await SystemVolume::instance().read();
}

} // namespace

// Runs inside dbus-run-session and starts a sound server of its own with a
// null output, so both services answer as on a desktop.
class TestSystemServices : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_soundHome;
    QProcess m_soundServer;
    ScreenSaver m_screenSaver;

private slots:
    void initTestCase();
    void cleanupTestCase();
    void volumeIsReadAndSet();
    void wakeLockIsOneRequest();
};

void TestSystemServices::initTestCase()
{
    const QString socket = m_soundHome.filePath(QStringLiteral("native"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), m_soundHome.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_soundHome.path());
    m_soundServer.setProcessEnvironment(environment);
    m_soundServer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_soundServer.start(QStringLiteral("pulseaudio"),
                        {"-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                         "--disable-shm=yes", "-L", "module-null-sink", "-L",
                         "module-native-protocol-unix auth-anonymous=1 socket=" + socket});
    QVERIFY(m_soundServer.waitForStarted());
    QTRY_VERIFY(QFile::exists(socket));
    qputenv("PULSE_SERVER", ("unix:" + socket).toUtf8());

    QDBusConnection service =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("screensaver"));
    QVERIFY(service.isConnected());
    QVERIFY(service.registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), &m_screenSaver,
                                   QDBusConnection::ExportAllSlots));
    QVERIFY(service.registerService(QStringLiteral("org.freedesktop.ScreenSaver")));
}

void TestSystemServices::cleanupTestCase()
{
    m_soundServer.terminate();
    m_soundServer.waitForFinished();
}

void TestSystemServices::volumeIsReadAndSet()
{
    QCOMPARE(QCoro::waitFor(readVolume()), 1.0);
    for (const double level : {0.3, 0.0, 0.7}) {
        QCoro::waitFor(SystemVolume::instance().set(level));
        QVERIFY(qAbs(QCoro::waitFor(readVolume()) - level) < 0.005);
    }
}

void TestSystemServices::wakeLockIsOneRequest()
{
    WakeLock &lock = WakeLock::instance();
    // Every player asks for the same request: it is made once.
    QVERIFY(QCoro::waitFor(lock.enable()));
    QVERIFY(QCoro::waitFor(lock.enable()));
    QVERIFY(lock.held());
    QCOMPARE(m_screenSaver.inhibits, 1);

    QVERIFY(QCoro::waitFor(lock.disable()));
    QVERIFY(QCoro::waitFor(lock.disable()));
    QVERIFY(!lock.held());
    QCOMPARE(m_screenSaver.released, QList<uint>{m_screenSaver.lastCookie});

    // Off asked while on is still on its way: the request is withdrawn.
    QCoro::Task<bool> on = lock.enable();
    QVERIFY(QCoro::waitFor(lock.disable()));
    QVERIFY(!QCoro::waitFor(std::move(on)));
    QVERIFY(!lock.held());
    QCOMPARE(m_screenSaver.inhibits, 2);
    QCOMPARE(m_screenSaver.released.size(), 2);
    QCOMPARE(m_screenSaver.released.last(), m_screenSaver.lastCookie);
}

QTEST_GUILESS_MAIN(TestSystemServices)
#include "test_system_services.moc"
