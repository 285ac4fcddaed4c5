/*
 * Checks how long a toast stays, where it appears and how a new one replaces it. Both tests share
 * the single instance, so each ends with it hidden: the first waits for the timer, the second
 * calls hide().
 */
#include "helpers/toast.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

class TestToast : public QObject
{
    Q_OBJECT

private slots:
    void warningToastAtTheBottomForFourSeconds();
    void newNoticeHidesTheShownOne();
};

void TestToast::warningToastAtTheBottomForFourSeconds()
{
    Toast *toast = Toast::instance();
    QElapsedTimer clock;
    // Started before the toast is shown, so the measured time cannot come out shorter than the
    // toast's own.
    clock.start();
    toast->showWarningToast();
    // Created after the toast is shown, so that showing it is not counted.
    QSignalSpy changes(toast, &Toast::changed);
    QVERIFY(toast->shown());
    QCOMPARE(toast->title(), u"Login failed."_qs);
    QCOMPARE(toast->message(), u"Please check your IPTV credentials and try again."_qs);
    QCOMPARE(toast->accentColor(), QColor(0xFFF13838));
    QVERIFY(!toast->atTop());
    QCOMPARE(toast->durationMs(), 4000);
    // The next change is the toast hiding by itself, not before about 4 s (a
    // coarse timer may fire up to 5 % early).
    QVERIFY(changes.wait(6000));
    QVERIFY(!toast->shown());
    QVERIFY2(clock.elapsed() >= 3800, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(changes.size(), 1);
}

void TestToast::newNoticeHidesTheShownOne()
{
    Toast *toast = Toast::instance();
    toast->showWarningToast();
    QSignalSpy changes(toast, &Toast::changed);
    // No event loop runs before the check, so both changes must be signalled within this call.
    toast->showTopNotice(u"Error"_qs, u"This data is not correct??"_qs);
    // Hidden first, then the new one shown.
    QCOMPARE(changes.size(), 2);
    QVERIFY(toast->shown());
    QVERIFY(toast->atTop());
    QCOMPARE(toast->title(), u"Error"_qs);
    QCOMPARE(toast->durationMs(), 3000);
    toast->hide();
    QVERIFY(!toast->shown());
}

QTEST_GUILESS_MAIN(TestToast)
#include "test_toast.moc"
