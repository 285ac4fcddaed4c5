#include "absent_services.h"
#include "platform/media_engine.h"
#include "platform/media_player.h"
#include "platform/mpv_core.h"
#include "presentation/player_session.h"
#include "support/demo_provider.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

// A screen's playback on its own, with real players against the demo
// provider: what the screens cannot show, the order in which the player and
// the wake-lock hold go, and a session that goes while its player opens.
class TestPlayerSession : public QObject
{
    Q_OBJECT

private:
    [[nodiscard]] QString liveAddress() const;
    [[nodiscard]] WakeLock &wakeLock() const { return m_services->wakeLock(); }
    // Opens the live stream sent at playing speed, lets it play, then has the
    // demo provider cut it and waits until the player has played what it had read.
    void playUntilBrokenOff(PlayerSession &session);

    DemoProvider m_provider;
    const std::unique_ptr<PlatformServices> m_services = absentPlatformServices();

private slots:
    void initTestCase();
    void init();
    void holdOutlivesThePlayersRelease();
    void goneWhileOpeningStartsNothing_data();
    void goneWhileOpeningStartsNothing();
    void pausedWhileOpeningStaysPaused();
    void liveStreamThatBreaksOffComesBack();
    void reconnectingEndsAtTheLimit();
    void stoppingEndsTheAttempts();
};

namespace {

using namespace std::chrono_literals;

// Fast enough for a test to reach the limit in seconds.
const ReconnectSchedule kQuickSchedule{.first = {200ms, 400ms}, .then = 500ms, .limit = 3s};

} // namespace

void TestPlayerSession::playUntilBrokenOff(PlayerSession &session)
{
    QVERIFY(m_provider.setFault(QStringLiteral("paced@media")));
    QVERIFY(session.open(wakeLock(), liveAddress()));
    QTRY_VERIFY_WITH_TIMEOUT(session.player()->playing(), 10'000);
    QVERIFY(m_provider.setFaults({QStringLiteral("paced@media"), QStringLiteral("drop@media")}));
    QTRY_VERIFY_WITH_TIMEOUT(session.reconnecting(), 20'000);
}

QString TestPlayerSession::liveAddress() const
{
    return m_provider.streamUrl(QString(), QStringLiteral("101")).toString();
}

void TestPlayerSession::initTestCase()
{
    QVERIFY(m_provider.isRunning());
    MediaEngine::instance().setDefaultOptions(MediaPlayerOptions{.ytdl = false, .audio = false});
}

void TestPlayerSession::init()
{
    QVERIFY(m_provider.clearFaults());
    QCOMPARE(wakeLock().holders(), 0);
}

// A picture still drawing the core keeps the engine from letting go: the
// display stays awake until it does, and the session opens nothing after.
void TestPlayerSession::holdOutlivesThePlayersRelease()
{
    PlayerSession session;
    QSignalSpy playerChanged(&session, &PlayerSession::playerChanged);
    QVERIFY(session.open(wakeLock(), liveAddress()));
    QVERIFY(!session.open(wakeLock(), liveAddress()));
    QCOMPARE(playerChanged.count(), 1);
    QCOMPARE(wakeLock().holders(), 1);
    QPointer<MediaPlayer> player = session.player();
    QTRY_VERIFY_WITH_TIMEOUT(player->playing(), 10000);

    std::shared_ptr<MpvCore> drawn = player->core();
    session.close();
    QVERIFY(!session.player());
    QCOMPARE(playerChanged.count(), 2);
    QTest::qWait(300);
    QVERIFY(player);
    QVERIFY(!player->playing());
    QCOMPARE(wakeLock().holders(), 1);

    drawn.reset();
    QTRY_VERIFY(!player);
    QCOMPARE(wakeLock().holders(), 0);
    QVERIFY(!session.open(wakeLock(), liveAddress()));
    QCOMPARE(wakeLock().holders(), 0);
}

void TestPlayerSession::goneWhileOpeningStartsNothing_data()
{
    QTest::addColumn<bool>("destroyed");
    QTest::newRow("closed") << false;
    QTest::newRow("destroyed with its screen") << true;
}

// The stream answers after 3 seconds; the session is gone long before.
void TestPlayerSession::goneWhileOpeningStartsNothing()
{
    QFETCH(bool, destroyed);
    QVERIFY(m_provider.setFault(QStringLiteral("slow@media")));
    auto session = std::make_unique<PlayerSession>();
    QSignalSpy changed(session.get(), &PlayerSession::changed);
    QSignalSpy playerChanged(session.get(), &PlayerSession::playerChanged);
    QVERIFY(session->open(wakeLock(), liveAddress()));
    QPointer<MediaPlayer> player = session->player();
    if (destroyed)
        session.reset();
    else
        session->close();
    QTRY_VERIFY_WITH_TIMEOUT(!player, 10000);
    QCOMPARE(wakeLock().holders(), 0);
    if (!destroyed) {
        QVERIFY(changed.isEmpty());
        QVERIFY(!session->failed());
        QCOMPARE(playerChanged.count(), 2);
    }
}

void TestPlayerSession::pausedWhileOpeningStaysPaused()
{
    PlayerSession session;
    QVERIFY(session.open(wakeLock(), liveAddress()));
    session.togglePlaying();
    QVERIFY(!session.playing());
    MediaPlayer *player = session.player();
    QTRY_VERIFY_WITH_TIMEOUT(player->initialised(), 10000);
    QTest::qWait(500);
    QVERIFY(!player->playing());
    session.togglePlaying();
    QTRY_VERIFY(player->playing());
    session.close();
    QTRY_COMPARE(wakeLock().holders(), 0);
}

// A cut of a few seconds: the same player opens the stream again by itself
// and plays on, without anything asked of it.
void TestPlayerSession::liveStreamThatBreaksOffComesBack()
{
    PlayerSession session;
    session.setReconnectSchedule(kQuickSchedule);
    QSignalSpy failed(&session, &PlayerSession::openFailed);
    playUntilBrokenOff(session);
    QPointer<MediaPlayer> player = session.player();
    QVERIFY(!player->playing());
    QVERIFY(m_provider.clearFaults());
    QVERIFY(m_provider.clearRequests());
    QTRY_VERIFY_WITH_TIMEOUT(!session.reconnecting(), 5000);
    QCOMPARE(session.player(), player.data());
    QTRY_VERIFY(player->playing());
    const qint64 back = player->positionUs();
    QTRY_VERIFY_WITH_TIMEOUT(player->positionUs() >= back + 1'000'000, 5000);
    QVERIFY(!session.failed());
    QCOMPARE(failed.count(), 0);
    QCOMPARE(m_provider.requests().size(), 1);
    session.close();
    QTRY_COMPARE(wakeLock().holders(), 0);
}

// A stream that stays away: the attempts end at the limit with the failure
// of a stream that cannot be opened.
void TestPlayerSession::reconnectingEndsAtTheLimit()
{
    PlayerSession session;
    session.setReconnectSchedule(kQuickSchedule);
    QSignalSpy failed(&session, &PlayerSession::openFailed);
    playUntilBrokenOff(session);
    QVERIFY(m_provider.clearRequests());
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 10'000);
    QVERIFY(session.failed());
    QVERIFY(!session.reconnecting());
    // 200 and 400 ms, then every 500 ms up to 3 s after the break.
    const qsizetype attempts = m_provider.requests().size();
    QVERIFY2(attempts >= 4 && attempts <= 7, qPrintable(QString::number(attempts)));
    QTest::qWait(1000);
    QCOMPARE(m_provider.requests().size(), attempts);
    session.close();
    QTRY_COMPARE(wakeLock().holders(), 0);
}

// Another channel or leaving: no attempt follows.
void TestPlayerSession::stoppingEndsTheAttempts()
{
    PlayerSession session;
    session.setReconnectSchedule(ReconnectSchedule{});
    playUntilBrokenOff(session);
    QVERIFY(m_provider.clearRequests());
    session.stop();
    QVERIFY(!session.reconnecting());
    QVERIFY(m_provider.clearFaults());
    QTest::qWait(1500);
    QCOMPARE(m_provider.requests(), QStringList());
    QVERIFY(!session.failed());
    session.close();
    QTRY_COMPARE(wakeLock().holders(), 0);
}

QTEST_GUILESS_MAIN(TestPlayerSession)
#include "test_player_session.moc"
