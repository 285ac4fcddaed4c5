#include "presentation/spatial_navigation.h"

#include <QTest>

#include <vector>

Q_DECLARE_METATYPE(PageMove)

class TestSpatialNavigation : public QObject
{
    Q_OBJECT

private slots:
    void rowNeighbourBeatsCloserDiagonal();
    void nearestAlongTheDirection();
    void nothingAhead();
    void diagonalWhenNothingInLine();
    void pagedIndex_data();
    void pagedIndex();
};

void TestSpatialNavigation::rowNeighbourBeatsCloserDiagonal()
{
    const QRectF origin(0, 0, 100, 40);
    const std::vector<QRectF> candidates = {QRectF(110, 60, 50, 40), QRectF(400, 10, 100, 60)};
    QCOMPARE(nearestInDirection(origin, candidates, FocusDirection::Right), qsizetype(1));
}

void TestSpatialNavigation::nearestAlongTheDirection()
{
    const QRectF origin(200, 200, 100, 100);
    const std::vector<QRectF> candidates = {
        QRectF(200, 0, 100, 50),   // above, far
        QRectF(220, 120, 100, 50), // above, near
        QRectF(200, 350, 100, 50), // below
        QRectF(0, 200, 100, 100),  // left
        QRectF(350, 250, 100, 30), // right
    };
    QCOMPARE(nearestInDirection(origin, candidates, FocusDirection::Up), qsizetype(1));
    QCOMPARE(nearestInDirection(origin, candidates, FocusDirection::Down), qsizetype(2));
    QCOMPARE(nearestInDirection(origin, candidates, FocusDirection::Left), qsizetype(3));
    QCOMPARE(nearestInDirection(origin, candidates, FocusDirection::Right), qsizetype(4));
}

void TestSpatialNavigation::nothingAhead()
{
    const QRectF origin(0, 0, 100, 100);
    const std::vector<QRectF> candidates = {QRectF(0, 0, 100, 100), QRectF(200, 0, 50, 50)};
    QVERIFY(!nearestInDirection(origin, candidates, FocusDirection::Left));
    QVERIFY(!nearestInDirection(origin, candidates, FocusDirection::Up));
    QVERIFY(!nearestInDirection(origin, {}, FocusDirection::Down));
}

void TestSpatialNavigation::diagonalWhenNothingInLine()
{
    const QRectF origin(0, 0, 100, 40);
    const std::vector<QRectF> candidates = {QRectF(300, 300, 50, 50), QRectF(120, 100, 50, 50)};
    QCOMPARE(nearestInDirection(origin, candidates, FocusDirection::Right), qsizetype(1));
    QCOMPARE(nearestInDirection(origin, candidates, FocusDirection::Down), qsizetype(1));
}

void TestSpatialNavigation::pagedIndex_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("pageSize");
    QTest::addColumn<PageMove>("move");
    QTest::addColumn<int>("expected");
    QTest::newRow("page down keeps the column") << 2 << 20000 << 10 << PageMove::PageDown << 12;
    QTest::newRow("page down held at the last")
        << 19995 << 20000 << 10 << PageMove::PageDown << 19999;
    QTest::newRow("page up") << 25 << 20000 << 10 << PageMove::PageUp << 15;
    QTest::newRow("page up held at the first") << 3 << 20000 << 10 << PageMove::PageUp << 0;
    QTest::newRow("a page of at least one cell") << 3 << 20 << 0 << PageMove::PageDown << 4;
    QTest::newRow("first") << 500 << 20000 << 10 << PageMove::First << 0;
    QTest::newRow("last") << 5 << 20000 << 10 << PageMove::Last << 19999;
    QTest::newRow("no current cell yet") << -1 << 20 << 10 << PageMove::PageDown << 10;
    QTest::newRow("empty list") << 0 << 0 << 10 << PageMove::Last << -1;
}

void TestSpatialNavigation::pagedIndex()
{
    QFETCH(int, current);
    QFETCH(int, count);
    QFETCH(int, pageSize);
    QFETCH(PageMove, move);
    QFETCH(int, expected);
    QCOMPARE(::pagedIndex(current, count, pageSize, move), expected);
}

QTEST_APPLESS_MAIN(TestSpatialNavigation)
#include "test_spatial_navigation.moc"
