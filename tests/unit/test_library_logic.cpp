/*
 * Checks the plain calculations behind watch progress: the share of a title already seen, whether
 * it counts as finished and where to resume, and the texts built from these. The numeric checks
 * are table-driven, with rows for unknown, negative and non-finite input next to ordinary ones.
 * The text checks call the functions directly with fixed values. No state is shared between the
 * tests, so they can run in any order.
 */
#include "presentation/screens/library/catch_up_screen_logic.h"
#include "presentation/widgets/library/watch_progress.h"

#include <QTest>

#include <limits>

// What the personal library's cards and screens work out without a window.
class TestLibraryLogic : public QObject
{
    Q_OBJECT

private slots:
    void watchedShare_data();
    void watchedShare();
    void watchPoints_data();
    void watchPoints();
    void resumeTexts();
    void episodeTitles();
};

// The share stays within 0 to 1: 200 of 180 would be 1.11 and is held at 1. Without a usable
// duration it is 0, where a bare division would give infinity for 60 / 0 and -12 for 60 / -5.
void TestLibraryLogic::watchedShare_data()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    QTest::addColumn<double>("position");
    QTest::addColumn<double>("duration");
    QTest::addColumn<double>("share");
    QTest::newRow("not started") << 0.0 << 180.0 << 0.0;
    QTest::newRow("60 of 180") << 60.0 << 180.0 << 1.0 / 3;
    QTest::newRow("finished") << 180.0 << 180.0 << 1.0;
    QTest::newRow("past the end") << 200.0 << 180.0 << 1.0;
    QTest::newRow("duration unknown") << 60.0 << 0.0 << 0.0;
    QTest::newRow("negative duration") << 60.0 << -5.0 << 0.0;
    QTest::newRow("negative position") << -10.0 << 180.0 << 0.0;
    // NaN compares false with everything, so a check like "position < 0" does not catch it.
    QTest::newRow("position not a number") << nan << 180.0 << 0.0;
    QTest::newRow("duration infinite") << 60.0 << infinity << 0.0;
}

void TestLibraryLogic::watchedShare()
{
    QFETCH(double, position);
    QFETCH(double, duration);
    QFETCH(double, share);
    // The leading :: reaches the free function, which the slot of the same name would otherwise
    // hide. QCOMPARE allows doubles a tiny relative difference, which suits 1/3.
    QCOMPARE(::watchedShare(position, duration), share);
}

void TestLibraryLogic::watchPoints_data()
{
    QTest::addColumn<double>("position");
    QTest::addColumn<double>("duration");
    QTest::addColumn<bool>("finished");
    QTest::addColumn<int>("resumeAt");
    // A short stream ends in its last 5 %, a long one in its last 2 minutes.
    QTest::newRow("half of two minutes") << 65.0 << 120.0 << false << 65;
    // 5 % of 120 s is 6 s, so 113 with 7 s left is still open and 114 is finished.
    QTest::newRow("7 s before the end of 120") << 113.0 << 120.0 << false << 113;
    QTest::newRow("6 s before the end of 120") << 114.0 << 120.0 << true << 0;
    QTest::newRow("at the end") << 120.0 << 120.0 << true << 0;
    QTest::newRow("past the end") << 130.0 << 120.0 << true << 0;
    // 5 % of 7200 s would be 360 s, but the shorter limit of 120 s applies: 7020 leaves 180 s and
    // stays open, 7080 leaves exactly 120 s and is finished.
    QTest::newRow("3 min before the end of 2 h") << 7020.0 << 7200.0 << false << 7020;
    QTest::newRow("2 min before the end of 2 h") << 7080.0 << 7200.0 << true << 0;
    QTest::newRow("nothing seen") << 0.0 << 120.0 << false << 0;
    QTest::newRow("under a second") << 0.6 << 120.0 << false << 0;
    // Seconds are cut, not rounded: 65.9 resumes at 65, and 0.6 above at 0.
    QTest::newRow("fraction dropped") << 65.9 << 120.0 << false << 65;
    // Without a length nothing can count as finished, yet the position is kept.
    QTest::newRow("length unknown") << 65.0 << 0.0 << false << 65;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 120.0 << false
                                  << 0;
}

void TestLibraryLogic::watchPoints()
{
    QFETCH(double, position);
    QFETCH(double, duration);
    QFETCH(bool, finished);
    QFETCH(int, resumeAt);
    // Position comes first; both are doubles, so swapping them would still compile.
    const WatchPoint point{position, duration};
    QCOMPARE(point.finished(), finished);
    QCOMPARE(point.resumeAt(), resumeAt);
}

void TestLibraryLogic::resumeTexts()
{
    QCOMPARE(resumeText(65), QStringLiteral("1:05"));
    QCOMPARE(resumeText(5), QStringLiteral("0:05"));
    QCOMPARE(resumeText(600), QStringLiteral("10:00"));
    // 3725 = 1 × 3600 + 2 × 60 + 5. Minutes get a leading zero only when hours precede them;
    // seconds have two digits in all these cases.
    QCOMPARE(resumeText(3725), QStringLiteral("1:02:05"));
    QCOMPARE(WatchProgress().resumeLabel(65), QStringLiteral("Resume from 1:05"));
}

void TestLibraryLogic::episodeTitles()
{
    QCOMPARE(episodeTitle(2, QStringLiteral("Overtime")), QStringLiteral("Episode 2: Overtime"));
    // An empty title leaves the colon and the blank in place.
    QCOMPARE(episodeTitle(1, QString()), QStringLiteral("Episode 1: "));
    // The title is taken as it is, never as a pattern.
    QCOMPARE(episodeTitle(3, QStringLiteral("%1 100%")), QStringLiteral("Episode 3: %1 100%"));
}

QTEST_GUILESS_MAIN(TestLibraryLogic)
#include "test_library_logic.moc"
