#include "helpers/toast.h"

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
    toast->showWarningToast();
    QVERIFY(toast->shown());
    QCOMPARE(toast->title(), u"Login failed."_qs);
    QCOMPARE(toast->message(), u"Please check your IPTV credentials and try again."_qs);
    QCOMPARE(toast->accentColor(), QColor(0xFFF13838));
    QVERIFY(!toast->atTop());
    QCOMPARE(toast->durationMs(), 4000);
    QTest::qWait(3800);
    QVERIFY(toast->shown());
    QTRY_VERIFY_WITH_TIMEOUT(!toast->shown(), 1000);
}

void TestToast::newNoticeHidesTheShownOne()
{
    Toast *toast = Toast::instance();
    toast->showWarningToast();
    QSignalSpy changes(toast, &Toast::changed);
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
