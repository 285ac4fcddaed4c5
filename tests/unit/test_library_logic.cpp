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
    void episodeTitles();
};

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
    QTest::newRow("position not a number") << nan << 180.0 << 0.0;
    QTest::newRow("duration infinite") << 60.0 << infinity << 0.0;
}

void TestLibraryLogic::watchedShare()
{
    QFETCH(double, position);
    QFETCH(double, duration);
    QFETCH(double, share);
    QCOMPARE(::watchedShare(position, duration), share);
}

void TestLibraryLogic::episodeTitles()
{
    QCOMPARE(episodeTitle(2, QStringLiteral("Overtime")), QStringLiteral("Episode 2: Overtime"));
    QCOMPARE(episodeTitle(1, QString()), QStringLiteral("Episode 1: "));
    // The title is taken as it is, never as a pattern.
    QCOMPARE(episodeTitle(3, QStringLiteral("%1 100%")), QStringLiteral("Episode 3: %1 100%"));
}

QTEST_GUILESS_MAIN(TestLibraryLogic)
#include "test_library_logic.moc"
