/*
 * Checks the logic behind the full video screen and the embedded stream page by calling it as a
 * window would and reading back signals, texts and flags. A few tests call plain functions for
 * time texts and volume icons; the others open streams of a local demo provider in real players,
 * so results arrive through the event loop and are awaited with the QTRY_ macros. The provider and
 * the services are shared by all tests, so a test that sets faults on the provider clears them
 * again.
 */
#include "absent_services.h"
#include "platform/media_engine.h"
#include "platform/media_player.h"
#include "presentation/player_session.h"
#include "presentation/player_tracks.h"
#include "presentation/screens/live/stream_player_page_logic.h"
#include "presentation/screens/player/full_video_screen_logic.h"
#include "support/demo_provider.h"
#include "support/log_capture.h"
#include "support/player_opening.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono;

// The decisions of the two player screens, driven without a window against
// the demo provider's media, on a machine without a sound server or session bus.
class TestPlayerScreens : public QObject
{
    Q_OBJECT

private:
    QString address(const QString &section, const QString &file) const;
    DemoProvider m_provider;
    // Outlives the screens and sessions, which are local to the tests. A hold that one test left
    // on the wake lock would be counted by the next one that compares holders().
    const std::unique_ptr<PlatformServices> m_services = absentPlatformServices();

private slots:
    void initTestCase();
    void timeTexts_data();
    void timeTexts();
    void volumeIcons();
    void backBeforePlaybackReturnsNothing();
    void backReturnsPositionAndDuration();
    void unopenableStreamKeepsLoading();
    void embeddedPageTogglesControlsAndPlayback();
    void movieTracksListedAndChosen();
    void liveFullScreenReconnects();
};

QString TestPlayerScreens::address(const QString &section, const QString &file) const
{
    return m_provider.streamUrl(section, file).toString();
}

void TestPlayerScreens::initTestCase()
{
    MediaEngine::instance().setDefaultOptions(MediaPlayerOptions{.ytdl = false, .audio = false});
}

void TestPlayerScreens::timeTexts_data()
{
    QTest::addColumn<double>("position");
    QTest::addColumn<double>("duration");
    QTest::addColumn<QString>("positionText");
    QTest::addColumn<QString>("durationText");
    QTest::newRow("half-hour movie") << 65.0 << 1800.0 << "01:05"
                                     << "30:00";
    // The duration sets the form of both texts: from an hour on the position has an hours field
    // too, so 65 s is 0:01:05 here and 01:05 above.
    QTest::newRow("two-hour movie") << 65.0 << 7200.0 << "0:01:05"
                                    << "2:00:00";
    // 754.999 s is 12 min 34.999 s; rounding up would show 12:35, and 3599.9 s would show as a
    // whole hour.
    QTest::newRow("fractions cut") << 754.999 << 3599.9 << "12:34"
                                   << "59:59";
    QTest::newRow("exactly an hour") << 0.4 << 3600.0 << "0:00:00"
                                     << "1:00:00";
    QTest::newRow("long movie") << 36000.0 << 40000.0 << "10:00:00"
                                << "11:06:40";
    // A live stream reports no duration: hours of the position are dropped.
    QTest::newRow("live") << 3725.0 << 0.0 << "02:05"
                          << "00:00";
}

void TestPlayerScreens::timeTexts()
{
    QFETCH(double, position);
    QFETCH(double, duration);
    // Rounds to the nearest microsecond, because the product can land just under a whole number
    // and plain truncation would then lose one.
    const auto micro = [](double s) { return microseconds(llround(s * 1e6)); };
    const PlayerTimeTexts texts = playerTimeTexts(micro(position), micro(duration));
    QTEST(texts.position, "positionText");
    QTEST(texts.duration, "durationText");
}

// Tries values around the two borders: 0.1 already belongs to the low icon and 0.7 to the high
// one, while 0.05 still counts as muted although it is not zero.
void TestPlayerScreens::volumeIcons()
{
    const QString muted = QStringLiteral("\uf6a9"), low = QStringLiteral("\uf027"),
                  high = QStringLiteral("\uf028");
    QCOMPARE(volumeIcon(0.0), muted);
    QCOMPARE(volumeIcon(0.05), muted);
    QCOMPARE(volumeIcon(0.1), low);
    QCOMPARE(volumeIcon(0.69), low);
    QCOMPARE(volumeIcon(0.7), high);
    QCOMPARE(volumeIcon(1.0), high);
}

void TestPlayerScreens::backBeforePlaybackReturnsNothing()
{
    // The stream answers after 3 seconds: still loading when the screen closes.
    QVERIFY(m_provider.setFault(QStringLiteral("slow@media")));
    // Starts before the screen is built, so that a failed volume read is caught however early the
    // screen makes it.
    LogCapture log;
    FullVideoScreenLogic screen(*m_services);
    QSignalSpy closed(&screen, &FullVideoScreenLogic::closed);
    screen.open(address("movie", "1001.mp4"));
    screen.back();
    QTRY_COMPARE(closed.count(), 1);
    QVERIFY(screen.loading());
    // The first argument of the signal is a null value, not a list of zeros, when there is no
    // position to hand back.
    QVERIFY(closed.first().first().isNull());
    QVERIFY(m_provider.clearFaults());
    // No sound server here: the volume read fails, is logged, and stays 0.
    QTRY_VERIFY(log.anyLineContains(QStringLiteral("Error: setting: ")));
    QCOMPARE(screen.volume(), 0.0);
    QCOMPARE(screen.currentVolumeIcon(), volumeIcon(0.0));
}

void TestPlayerScreens::backReturnsPositionAndDuration()
{
    FullVideoScreenLogic screen(*m_services);
    QSignalSpy closed(&screen, &FullVideoScreenLogic::closed);
    screen.open(address("movie", "1001.mp4"));
    QTRY_VERIFY_WITH_TIMEOUT(!screen.loading(), 10000);
    QVERIFY(screen.session()->playing());
    QVERIFY(screen.seekable());
    QCOMPARE(screen.sliderMaximum(), 120.0);
    QCOMPARE(screen.durationText(), QStringLiteral("02:00"));

    // Paused first, so that the position stays where the seek puts it. The session's flag flips at
    // once, while the player's own follows later and has to be awaited.
    screen.session()->togglePlaying();
    QVERIFY(!screen.session()->playing());
    QTRY_VERIFY(!screen.player()->playing());
    // Seeks go to whole seconds: 75.8 becomes 75, on the slider at once and in the text, as 1 min
    // 15 s, when the player has followed.
    screen.seek(75.8);
    QCOMPARE(screen.sliderPosition(), 75.0);
    QTRY_COMPARE(screen.positionText(), QStringLiteral("01:15"));

    screen.back();
    // back() only starts the closing; the signal comes later from the event loop, with position
    // and duration in seconds.
    QVERIFY(closed.isEmpty());
    QTRY_COMPARE(closed.count(), 1);
    QCOMPARE(closed.first().first().toList(), (QVariantList{75.0, 120.0}));
}

void TestPlayerScreens::unopenableStreamKeepsLoading()
{
    FullVideoScreenLogic screen(*m_services);
    QSignalSpy closed(&screen, &FullVideoScreenLogic::closed);
    screen.open(address("movie", "9999.mp4"));
    // The player exists only from open() on, so the spy cannot be set earlier; the count below
    // relies on the result coming later, through the event loop.
    QSignalSpy finished(screen.player(), &MediaPlayer::initialiseFinished);
    // The initialisation fails (the provider answers 404); the spinner stays.
    QTRY_COMPARE(finished.count(), 1);
    QVERIFY(!finished.first().first().toString().isEmpty());
    QVERIFY(screen.loading());
    QVERIFY(!screen.player()->initialised());
    screen.back();
    QTRY_COMPARE(closed.count(), 1);
    QVERIFY(closed.first().first().isNull());
}

void TestPlayerScreens::embeddedPageTogglesControlsAndPlayback()
{
    PlayerSession session;
    QVERIFY(session.open(m_services->wakeLock(), address(QString(), "101")));
    QTRY_VERIFY_WITH_TIMEOUT(session.player()->playing(), 10000);

    LogCapture log;
    StreamPlayerPageLogic page;
    page.setSession(&session);
    // Normal layout: no overlay whatever the flag; clicks still toggle it.
    QVERIFY(page.controlsVisible());
    QVERIFY(!page.overlayVisible());
    page.click();
    QVERIFY(!page.controlsVisible());
    QCOMPARE(log.lines(), QStringList{QStringLiteral("click")});
    page.click();
    page.setFullStream(true);
    QVERIFY(page.overlayVisible());

    // Hides controls and banner both, so that their return with the next player can be told from
    // their never having gone.
    page.click();
    page.closeBanner();
    QVERIFY(!page.overlayVisible());
    QVERIFY(!page.bannerVisible());
    // Another channel's player: a fresh page, playing, the hold kept throughout.
    session.togglePlaying();
    // Turns null when the player is deleted, which shows below that the hold stays both before and
    // after that moment.
    QPointer<MediaPlayer> first = session.player();
    session.stop();
    QVERIFY(!page.bannerVisible());
    QCOMPARE(m_services->wakeLock().holders(), 1);
    QTRY_VERIFY(!first);
    QCOMPARE(m_services->wakeLock().holders(), 1);
    QVERIFY(session.open(m_services->wakeLock(), address(QString(), "102")));
    // Opening undoes the pause set above as well as the hidden controls and banner, without
    // waiting for the new player to play.
    QVERIFY(page.controlsVisible() && page.bannerVisible() && session.playing());
    QCOMPARE(m_services->wakeLock().holders(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(session.player()->playing(), 10000);
    session.close();
    QTRY_COMPARE(m_services->wakeLock().holders(), 0);
}

// The movie with two sound tracks and subtitles: each listed with its
// language as libmpv reports it, subtitles first "Off", and each choice
// applied at once.
void TestPlayerScreens::movieTracksListedAndChosen()
{
    MediaPlayer player(address("movie", "1203.mp4"));
    PlayerTracks tracks;
    tracks.setPlayer(&player);
    QVERIFY(!tracks.hasChoice());
    QVERIFY(QCoro::waitFor(opened(player)));
    QTRY_VERIFY(tracks.hasChoice());
    // Writes a list as its labels with a star on the selected entry, so one comparison covers
    // order, text and choice.
    const auto labels = [](const QVariantList &list) {
        QStringList found;
        for (const QVariant &entry : list)
            found.append(entry.toMap().value(QStringLiteral("label")).toString() +
                         (entry.toMap().value(QStringLiteral("selected")).toBool() ? "*" : ""));
        return found;
    };
    QCOMPARE(labels(tracks.audio()), QStringList({"eng*", "fra"}));
    // Whether subtitles start shown is libmpv's choice (the file marks them default).
    QCOMPARE(tracks.subtitles().size(), 2);
    // Choices are made by the id in the entry, not by its row; the 0 passed further down picks
    // "Off".
    const auto idOf = [](const QVariantList &list, int row) {
        return list.at(row).toMap().value(QStringLiteral("id")).toLongLong();
    };
    tracks.chooseAudio(idOf(tracks.audio(), 1));
    QTRY_COMPARE(labels(tracks.audio()), QStringList({"eng", "fra*"}));
    tracks.chooseSubtitle(0);
    QTRY_COMPARE(labels(tracks.subtitles()), QStringList({"Off*", "eng"}));
    tracks.chooseSubtitle(idOf(tracks.subtitles(), 1));
    QTRY_COMPARE(labels(tracks.subtitles()), QStringList({"Off", "eng*"}));
    QCoro::waitFor(player.release());
}

// Full screen, a live stream that breaks off comes back by itself.
void TestPlayerScreens::liveFullScreenReconnects()
{
    const QStringList paced{QStringLiteral("paced@media")};
    QVERIFY(m_provider.setFaults(paced));
    FullVideoScreenLogic screen(*m_services);
    screen.open(address(QString(), "101"), true);
    QTRY_VERIFY_WITH_TIMEOUT(!screen.loading(), 10'000);
    QVERIFY(m_provider.setFaults(paced + QStringList{QStringLiteral("drop@media")}));
    QTRY_VERIFY_WITH_TIMEOUT(screen.session()->reconnecting(), 20'000);
    // Cleared only once the session has noticed the break, so that what brings the stream back is
    // one of its own attempts.
    QVERIFY(m_provider.clearFaults());
    QTRY_VERIFY_WITH_TIMEOUT(!screen.session()->reconnecting(), 20'000);
    QTRY_VERIFY(screen.player()->playing());
    QVERIFY(!screen.session()->failed());
    screen.leave();
}

QTEST_GUILESS_MAIN(TestPlayerScreens)
#include "test_player_screens.moc"
