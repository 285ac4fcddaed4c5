#include "presentation/spatial_navigation.h"

#include <QTest>

#include <vector>

class TestSpatialNavigation : public QObject
{
    Q_OBJECT

private slots:
    void rowNeighbourBeatsCloserDiagonal();
    void nearestAlongTheDirection();
    void nothingAhead();
    void diagonalWhenNothingInLine();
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

QTEST_APPLESS_MAIN(TestSpatialNavigation)
#include "test_spatial_navigation.moc"
