/*
 * Runs real MediaPlayer objects against media from a DemoProvider and checks opening, playing,
 * seeking, failing and release. Each test builds its own player from a provider address, while the
 * provider itself is shared by the whole test object. Coroutine results come back through errorOf,
 * which turns a MediaError into text so that an empty string means success. Positions advance only
 * while the event loop runs, so they are polled with the QTRY macros. The last test also redirects
 * the process's output descriptors, to see text that bypasses Qt's logging.
 */
#include "platform/media_player.h"
#include "platform/mpv_core.h"
#include "support/demo_provider.h"
#include "support/log_capture.h"

#include <QSignalSpy>
#include <QTemporaryFile>
#include <QTest>
#include <qcoro/qcorotask.h>

#include <algorithm>
#include <chrono>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

// Logic tests need no sound (and attach no picture).
const MediaPlayerOptions kQuiet{.ytdl = false, .audio = false};

// Keeps the fraction, so 1,500,000 microseconds become 1.5 and the positions can be compared
// against bounds between whole seconds.
double seconds(std::chrono::microseconds span)
{
    return std::chrono::duration<double>(span).count();
}

// Takes the task by value so that the coroutine frame owns it while suspended. Only MediaError
// becomes text; an exception of another type passes through to the awaiting code.
QCoro::Task<QString> caught(QCoro::Task<> task)
{
    try {
        co_await std::move(task);
    } catch (const MediaError &error) {
        co_return QString::fromUtf8(error.what());
    }
    co_return QString();
}

// Runs a task to its end; the error text, or empty when it succeeded.
// (QCoro::waitFor never returns when the task throws.)
QString errorOf(QCoro::Task<> task)
{
    return QCoro::waitFor(caught(std::move(task)));
}

// Everything the process writes to stdout and stderr while it lives.
class OutputCapture
{
public:
    OutputCapture()
    {
        m_file.open();
        // Text buffered before the capture must go to the real output first, or it would be
        // flushed into the file later.
        std::fflush(stdout);
        std::fflush(stderr);
        m_savedOut = dup(1);
        m_savedErr = dup(2);
        dup2(m_file.handle(), 1);
        dup2(m_file.handle(), 2);
    }
    ~OutputCapture() { restore(); }

    QByteArray text()
    {
        restore();
        // The duplicated descriptors share the file's offset, which stands after the last byte
        // written, so reading needs a return to the start.
        m_file.seek(0);
        return m_file.readAll();
    }

private:
    void restore()
    {
        // Makes a second call harmless: text() restores early and the destructor then finds
        // nothing left to do.
        if (m_savedOut < 0)
            return;
        // Flushed while the descriptors still point at the file, so buffered text counts as
        // captured.
        std::fflush(stdout);
        std::fflush(stderr);
        dup2(m_savedOut, 1);
        dup2(m_savedErr, 2);
        close(m_savedOut);
        close(m_savedErr);
        m_savedOut = m_savedErr = -1;
    }

    QTemporaryFile m_file;
    int m_savedOut = -1;
    int m_savedErr = -1;
};

} // namespace

class TestMediaPlayer : public QObject
{
    Q_OBJECT

private:
    QString movieAddress() const;
    QString liveAddress() const;
    QString episodeAddress() const;
    // Outlives the single tests, so a fault set on it stays in force for later ones until cleared.
    DemoProvider m_provider;

private slots:
    void moviePlaysSeeksAndReleases();
    void movieOpensAtItsStart();
    void liveStreamPlays();
    void unopenableStreamFailsInitialise_data();
    void unopenableStreamFailsInitialise();
    void releaseDuringInitialiseFailsIt();
    void hostileStreamFailsInTimeAndLetsGo_data();
    void hostileStreamFailsInTimeAndLetsGo();
    void passwordNeverPrinted();
};

QString TestMediaPlayer::movieAddress() const
{
    return m_provider.streamUrl(QStringLiteral("movie"), QStringLiteral("1001.mp4")).toString();
}

QString TestMediaPlayer::episodeAddress() const
{
    return m_provider.streamUrl(QStringLiteral("series"), QStringLiteral("200111.mp4")).toString();
}

QString TestMediaPlayer::liveAddress() const
{
    return m_provider.streamUrl(QString(), QStringLiteral("101")).toString();
}

void TestMediaPlayer::moviePlaysSeeksAndReleases()
{
    MediaPlayer player(movieAddress(), kQuiet);
    QCOMPARE(errorOf(player.initialise()), QString());
    QVERIFY(player.initialised());
    QVERIFY(!player.playing());
    QCOMPARE(qRound(seconds(player.value().duration)), 120);
    QVERIFY(m_provider.isRunning());

    // Attached after the opening, so it counts from play up to the two-second mark: one signal per
    // frame would give about 50, well over the limit of 6.
    QSignalSpy changes(&player, &MediaPlayer::changed);
    player.play();
    QTRY_VERIFY(player.playing());
    QTRY_VERIFY_WITH_TIMEOUT(seconds(player.value().position) >= 2.0, 10000);
    // Reported as whole seconds pass, not at the 25 frames a second decoded.
    QVERIFY2(changes.count() <= 6, qPrintable(QString::number(changes.count())));

    player.seekTo(60);
    // Plain playback from about 2 seconds could not reach 60 within this timeout, so only a seek
    // passes; the bound of 63 then rules out landing far beyond the target.
    QTRY_VERIFY_WITH_TIMEOUT(seconds(player.value().position) >= 60.0, 5000);
    QVERIFY(seconds(player.value().position) < 63.0);

    player.pause();
    QTRY_VERIFY(!player.playing());

    QCOMPARE(errorOf(player.release()), QString());
    QVERIFY(!player.core());
    QVERIFY(!player.initialised());
    // A released player stays released.
    QVERIFY(!errorOf(player.initialise()).isEmpty());
}

// A movie resumed opens where it was left: its first frame, and every
// position it reports, are from there on, never from the beginning.
void TestMediaPlayer::movieOpensAtItsStart()
{
    MediaPlayerOptions options = kQuiet;
    options.startSeconds = 65;
    MediaPlayer player(movieAddress(), options);
    QList<double> reported;
    // Connected before the opening so that the first position reported once initialised is
    // recorded too; changes signalled earlier are left out.
    connect(&player, &MediaPlayer::changed, this, [&] {
        if (player.initialised())
            reported << seconds(player.value().position);
    });
    QCOMPARE(errorOf(player.initialise()), QString());
    player.play();
    // Played from the beginning, the movie would need some 66 seconds to get here, far beyond the
    // timeout.
    QTRY_VERIFY_WITH_TIMEOUT(seconds(player.value().position) >= 66.0, 10000);
    QVERIFY(!reported.isEmpty());
    QVERIFY2(*std::min_element(reported.begin(), reported.end()) >= 65.0,
             qPrintable(QString::number(reported.first())));
    QCOMPARE(errorOf(player.release()), QString());
}

void TestMediaPlayer::liveStreamPlays()
{
    MediaPlayer player(liveAddress(), kQuiet);
    QCOMPARE(errorOf(player.initialise()), QString());
    player.play();
    QTRY_VERIFY(player.playing());
    // Progress is measured from wherever the stream begins, as a live position need not start at
    // zero.
    const double start = seconds(player.value().position);
    QTRY_VERIFY_WITH_TIMEOUT(seconds(player.value().position) >= start + 1.0, 10000);
    QCOMPARE(errorOf(player.release()), QString());
}

// The first two rows ask the provider for streams it should not deliver, the third meets a refused
// connection, and the rest carry no http scheme.
void TestMediaPlayer::unopenableStreamFailsInitialise_data()
{
    QTest::addColumn<QString>("address");
    QTest::newRow("not found")
        << m_provider.streamUrl(QStringLiteral("movie"), QStringLiteral("9999.mp4")).toString();
    QTest::newRow("offline channel")
        << m_provider.streamUrl(QString(), QStringLiteral("104")).toString();
    QTest::newRow("nothing listening") << QStringLiteral("http://127.0.0.1:1/live/u/p/1");
    QTest::newRow("local file") << QStringLiteral("file:///etc/hostname");
    QTest::newRow("other scheme") << QStringLiteral("rtmp://127.0.0.1/live/1");
    QTest::newRow("no address") << QStringLiteral("not an address");
}

void TestMediaPlayer::unopenableStreamFailsInitialise()
{
    QFETCH(QString, address);
    MediaPlayer player(address, kQuiet);
    QVERIFY(!errorOf(player.initialise()).isEmpty());
    QVERIFY(!player.initialised());
    // Release must also succeed on a player whose opening failed.
    QCOMPARE(errorOf(player.release()), QString());
}

void TestMediaPlayer::releaseDuringInitialiseFailsIt()
{
    MediaPlayer player(movieAddress(), kQuiet);
    // A QCoro task starts running when called, so the opening is already under way when release
    // comes; its error is collected only afterwards.
    QCoro::Task<> opening = player.initialise();
    QCOMPARE(errorOf(player.release()), QString());
    QCOMPARE(errorOf(std::move(opening)), QStringLiteral("player released"));
}

void TestMediaPlayer::hostileStreamFailsInTimeAndLetsGo_data()
{
    QTest::addColumn<QString>("fault");
    // Either would otherwise be read again and again without end.
    QTest::newRow("HLS playlist naming itself") << QStringLiteral("self-playlist@media");
    QTest::newRow("M3U list naming itself") << QStringLiteral("self-list@media");
    QTest::newRow("stall after the first bytes") << QStringLiteral("stall@media");
}

// The opening fails by its deadline at the latest, and nothing of it goes on
// behind the failure: its core is destroyed.
void TestMediaPlayer::hostileStreamFailsInTimeAndLetsGo()
{
    QFETCH(QString, fault);
    QVERIFY(m_provider.setFault(fault));
    MediaPlayerOptions options = kQuiet;
    // Kept well below the 10 seconds waited further down, so an opening that overruns its deadline
    // shows up as a test failure.
    options.openDeadline = 3s;
    MediaPlayer player(liveAddress(), options);
    QString failure;
    bool finished = false;
    // The lambda captures nothing because its closure is gone after this statement while the
    // coroutine goes on; the reference parameters live in the coroutine frame and name locals of
    // the test. Polling the flag instead of blocking in waitFor keeps a hung opening from hanging
    // the test.
    QCoro::Task<> opening = [](MediaPlayer &player, QString &failure,
                               bool &finished) -> QCoro::Task<> {
        failure = co_await caught(player.initialise());
        finished = true;
    }(player, failure, finished);
    QVERIFY(player.core());
    // Taken while the core exists, since core() is null after the failure and the future could no
    // longer be reached.
    const QFuture<void> destroyed = player.core()->destroyed();
    QTRY_VERIFY_WITH_TIMEOUT(finished, 10'000);
    QVERIFY(m_provider.clearFaults());
    QVERIFY2(!failure.isEmpty(), qPrintable(fault));
    QVERIFY(!player.core());
    QTRY_VERIFY_WITH_TIMEOUT(destroyed.isFinished(), 10'000);
    QCOMPARE(errorOf(player.release()), QString());
}

void TestMediaPlayer::passwordNeverPrinted()
{
    const QByteArray password = m_provider.password().toUtf8();
    LogCapture log;
    QByteArray printed;
    bool played = false;
    QString failure;
    {
        // Checked after the capture ends: a failing check would print into it.
        OutputCapture output;
        // Sound is on here, unlike in the other tests, so messages from the audio side are
        // captured as well.
        MediaPlayer player(episodeAddress(), MediaPlayerOptions{.ytdl = false, .audio = true});
        played = errorOf(player.initialise()).isEmpty();
        player.play();
        played = played &&
                 QTest::qWaitFor([&] { return seconds(player.value().position) >= 1.0; }, 10000);
        player.seekTo(30);
        played =
            played && QTest::qWaitFor([&] { return seconds(player.value().position) >= 30.0; });
        // The result is dropped, but waiting for the release keeps what it prints inside the
        // capture.
        errorOf(player.release());

        MediaPlayer failing(
            m_provider.streamUrl(QStringLiteral("movie"), QStringLiteral("9999.mp4")).toString(),
            kQuiet);
        failure = errorOf(failing.initialise());
        errorOf(failing.release());
        printed = output.text();
    }
    // Both outcomes are checked first: a run that never played or never failed would print little
    // and prove nothing about the password.
    QVERIFY(played);
    QVERIFY(!failure.isEmpty());
    QVERIFY2(!printed.contains(password), printed.constData());
    QVERIFY(!log.anyLineContains(m_provider.password()));
}

// No GUI application is needed as no picture is attached; the core application supplies the event
// loop the tasks and timers rely on.
QTEST_GUILESS_MAIN(TestMediaPlayer)
#include "test_media_player.moc"
