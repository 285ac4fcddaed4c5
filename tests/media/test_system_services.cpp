#include "platform/media_engine.h"
#include "platform/media_player.h"
#include "platform/platform_services.h"
#include "platform/system_volume.h"
#include "platform/wake_lock.h"
#include "presentation/player_session.h"
#include "presentation/screens/player/full_video_screen_logic.h"
#include "support/demo_provider.h"

#include <QDBusConnection>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <qcoro/qcorotask.h>

namespace {

// The desktop's screen saver as the wake lock sees it: counts the requests
// and keeps the ones held.
class ScreenSaver : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

public:
    int inhibits = 0;
    QList<uint> held;

public slots:
    uint Inhibit(const QString &, const QString &);
    void UnInhibit(uint cookie);
};

uint ScreenSaver::Inhibit(const QString &, const QString &)
{
    const uint cookie = 40 + ++inhibits;
    held.append(cookie);
    return cookie;
}

void ScreenSaver::UnInhibit(uint cookie)
{
    QVERIFY2(held.removeOne(cookie), "a request that is not held was withdrawn");
}

QCoro::Task<double> readVolume(SystemVolume &volume)
{
    QCoro::Task<double> reading = volume.read();
    co_return co_await reading;
}

} // namespace

// Runs inside dbus-run-session (the wake lock's session bus, on which the test
// serves the screen saver) and starts a sound server of its own with a null
// output, so both services answer as on a desktop.
class TestSystemServices : public QObject
{
    Q_OBJECT

private:
    bool settled();
    QTemporaryDir m_soundHome;
    QProcess m_soundServer;
    ScreenSaver m_screenSaver;
    std::unique_ptr<PlatformServices> m_services;

private slots:
    void initTestCase();
    void cleanupTestCase();
    void volumeIsReadAndSet();
    void wakeLockFollowsItsHolders();
    void wakeLockStaysWhileAnyPlayerScreenIsOpen();
};

bool TestSystemServices::settled()
{
    return QCoro::waitFor(m_services->wakeLock().settle());
}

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
    // The wake lock on the session bus of dbus-run-session, the volume on our sound server.
    m_services = std::make_unique<PlatformServices>(
        std::make_unique<WakeLock>(), std::make_unique<SystemVolume>(("unix:" + socket).toUtf8()));

    QDBusConnection service =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("screensaver"));
    QVERIFY(service.isConnected());
    QVERIFY(service.registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), &m_screenSaver,
                                   QDBusConnection::ExportAllSlots));
    QVERIFY(service.registerService(QStringLiteral("org.freedesktop.ScreenSaver")));
    MediaEngine::instance().setDefaultOptions(MediaPlayerOptions{.ytdl = false, .audio = false});
}

void TestSystemServices::cleanupTestCase()
{
    m_services.reset();
    m_soundServer.terminate();
    m_soundServer.waitForFinished();
}

void TestSystemServices::volumeIsReadAndSet()
{
    SystemVolume &volume = m_services->systemVolume();
    QCOMPARE(QCoro::waitFor(readVolume(volume)), 1.0);
    for (const double level : {0.3, 0.0, 0.7}) {
        QCoro::waitFor(volume.set(level));
        QVERIFY(qAbs(QCoro::waitFor(readVolume(volume)) - level) < 0.005);
    }
}

void TestSystemServices::wakeLockFollowsItsHolders()
{
    WakeLock &lock = m_services->wakeLock();
    const int inhibitsBefore = m_screenSaver.inhibits;
    // Every holder shares one request, made once.
    WakeLock::Hold first = lock.hold();
    WakeLock::Hold second = lock.hold();
    QVERIFY(settled());
    QVERIFY(lock.held());
    QCOMPARE(m_screenSaver.inhibits, inhibitsBefore + 1);
    QCOMPARE(m_screenSaver.held.size(), 1);

    // Withdrawn when the last holder lets go, whichever it is.
    first.release();
    QVERIFY(settled());
    QCOMPARE(m_screenSaver.held.size(), 1);
    second = WakeLock::Hold();
    QCOMPARE(lock.holders(), 0);
    QVERIFY(settled());
    QVERIFY(!lock.held());
    QVERIFY(m_screenSaver.held.isEmpty());

    // Let go while the request is on its way: withdrawn once it is made.
    lock.hold().release();
    QVERIFY(settled());
    QCOMPARE(m_screenSaver.inhibits, inhibitsBefore + 2);
    QVERIFY(m_screenSaver.held.isEmpty());

    // Taken while the withdrawal is on its way: made again.
    first = lock.hold();
    QVERIFY(settled());
    first.release();
    second = lock.hold();
    QVERIFY(settled());
    QVERIFY(lock.held());
    QCOMPARE(m_screenSaver.inhibits, inhibitsBefore + 4);
    QCOMPARE(m_screenSaver.held.size(), 1);
    second.release();
    QVERIFY(settled());
    QVERIFY(m_screenSaver.held.isEmpty());
}

// A screen lets go of the wake lock only once its player is released, which
// can take as long as the network time-out; a player screen opened meanwhile
// keeps the display awake all the same.
void TestSystemServices::wakeLockStaysWhileAnyPlayerScreenIsOpen()
{
    DemoProvider provider;
    QVERIFY(provider.isRunning());
    const QString movie = provider.streamUrl(QStringLiteral("movie"), "1001.mp4").toString();

    FullVideoScreenLogic leaving(*m_services);
    leaving.open(movie);
    QVERIFY(settled());
    QCOMPARE(m_screenSaver.held.size(), 1);
    const QPointer<MediaPlayer> leavingPlayer = leaving.player();
    leaving.leave();
    FullVideoScreenLogic next(*m_services);
    next.open(movie);
    // The first screen's release is over: it has let go.
    QTRY_VERIFY(!leavingPlayer);
    QVERIFY(settled());
    QVERIFY(m_services->wakeLock().held());
    QCOMPARE(m_screenSaver.held.size(), 1);

    // The live channels screen holds it from its first channel until it closes,
    // also between two channels.
    {
        PlayerSession live;
        QVERIFY(live.open(m_services->wakeLock(), movie));
        const QPointer<MediaPlayer> nextPlayer = next.player();
        next.leave();
        QTRY_VERIFY(!nextPlayer);
        QVERIFY(settled());
        QCOMPARE(m_screenSaver.held.size(), 1);
        live.stop();
        QVERIFY(settled());
        QCOMPARE(m_screenSaver.held.size(), 1);
        live.close();
        QTRY_VERIFY(!live.player());
    }
    QTRY_VERIFY(settled() && m_screenSaver.held.isEmpty());
}

QTEST_GUILESS_MAIN(TestSystemServices)
#include "test_system_services.moc"
