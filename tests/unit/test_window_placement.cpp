/*
 * Checks how a window's first size is derived from the available screen area, and how a saved
 * place is written to a file and read back against a given screen. Screens are passed in as plain
 * sizes and rectangles, so no real display is consulted. The file tests work in a temporary folder
 * that is deleted when each test function returns.
 */
#include "app/window_placement.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestWindowPlacement : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with its data by the _data suffix, so both names must change together.
    void firstSizeFitsTheScreen_data();
    void firstSizeFitsTheScreen();
    void placeIsKept();
    void placeThatNoLongerFitsIsDropped_data();
    void placeThatNoLongerFitsIsDropped();
};

void TestWindowPlacement::firstSizeFitsTheScreen_data()
{
    QTest::addColumn<QSize>("available");
    QTest::addColumn<QSize>("size");
    QTest::newRow("full HD") << QSize(1920, 1040) << QSize(1280, 720);
    QTest::newRow("exactly") << QSize(1280, 720) << QSize(1280, 720);
    // Under 950 wide: the intro and sign-in path with the M3U link.
    QTest::newRow("900 x 700") << QSize(900, 700) << QSize(900, 506);
    // Height is the limit here: 500 * 16 / 9 = 888.9, and the fraction is dropped.
    QTest::newRow("wide and low") << QSize(1600, 500) << QSize(888, 500);
    QTest::newRow("one pixel short") << QSize(1279, 800) << QSize(1279, 719);
}

void TestWindowPlacement::firstSizeFitsTheScreen()
{
    QFETCH(QSize, available);
    QFETCH(QSize, size);
    QCOMPARE(firstWindowSize(available), size);
}

void TestWindowPlacement::placeIsKept()
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("window.json"));
    // The returned text is empty on success; otherwise QCOMPARE prints it.
    QCOMPARE(writeWindowPlace(file, {QRect(40, 30, 1000, 600), true}), QString());
    QCOMPARE(QFile::permissions(file) & (QFile::ReadGroup | QFile::ReadOther),
             QFile::Permissions());
    const std::optional<WindowPlace> read = readWindowPlace(file, QRect(0, 0, 1920, 1080));
    // QVERIFY returns from the test on failure, so the empty optional is not dereferenced below.
    QVERIFY(read);
    QCOMPARE(read->geometry, QRect(40, 30, 1000, 600));
    QVERIFY(read->fullScreen);

    // Partly beyond a screen that became smaller: moved inside it.
    const std::optional<WindowPlace> moved = readWindowPlace(file, QRect(0, 0, 1000, 620));
    QVERIFY(moved);
    // 40 + 1000 passes the right edge at 1000, so x becomes 0; 30 + 600 passes 620, so y becomes
    // 20. The size is kept.
    QCOMPARE(moved->geometry, QRect(0, 20, 1000, 600));

    // A window left (or written) too small to use opens at the smallest usable
    // size, still inside the screen.
    QCOMPARE(writeWindowPlace(file, {QRect(1900, 1070, 1, 1), false}), QString());
    const std::optional<WindowPlace> tiny = readWindowPlace(file, QRect(0, 0, 1920, 1080));
    QVERIFY(tiny);
    // This corner leaves 480 x 360 up to the screen's edges, so it depends on the value of
    // kMinimumWindowSize.
    QCOMPARE(tiny->geometry, QRect(QPoint(1440, 720), kMinimumWindowSize));
}

void TestWindowPlacement::placeThatNoLongerFitsIsDropped_data()
{
    QTest::addColumn<QByteArray>("kept");
    // Moving cannot help when the size itself exceeds the 1366 x 768 screen used below.
    QTest::newRow("larger than the screen")
        << QByteArray(R"({"x":0,"y":0,"width":1920,"height":1080,"fullScreen":false})");
    QTest::newRow("no size") << QByteArray(R"({"x":0,"y":0})");
    QTest::newRow("not JSON") << QByteArray("window");
    QTest::newRow("empty") << QByteArray();
}

void TestWindowPlacement::placeThatNoLongerFitsIsDropped()
{
    QFETCH(QByteArray, kept);
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("window.json"));
    QFile written(file);
    QVERIFY(written.open(QIODevice::WriteOnly));
    written.write(kept);
    // Closing flushes the buffered bytes before the file is read again by name.
    written.close();
    QVERIFY(!readWindowPlace(file, QRect(0, 0, 1366, 768)));
}

QTEST_GUILESS_MAIN(TestWindowPlacement)
#include "test_window_placement.moc"
