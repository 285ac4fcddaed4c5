#include "helpers/date_format.h"
#include "helpers/helpers.h"
#include "support/log_capture.h"

#include <QDateTime>
#include <QTest>

using OptionalText = std::optional<QString>;
Q_DECLARE_METATYPE(OptionalText)

namespace {

qint64 berlinMs(int year, int month, int day, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second)).toMSecsSinceEpoch();
}

} // namespace

// The tests run with TZ=Europe/Berlin.
class TestHelpers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void tvFromWidth();
    void expirationDate_data();
    void expirationDate();
    void releaseDate_data();
    void releaseDate();
    void welcomeDate();
    void timeFromDate_data();
    void timeFromDate();
    void unreadableTimeLogsAndGivesEmpty();
    void epgNow_data();
    void epgNow();
    void durationMovie_data();
    void durationMovie();
    void addressWithoutUserInfo_data();
    void addressWithoutUserInfo();
};

void TestHelpers::initTestCase()
{
    QCOMPARE(QDateTime(QDate(2025, 1, 1), QTime(0, 0)).offsetFromUtc(), 3600);
    // Month names stay English whatever the machine's locale says.
    qputenv("LC_ALL", "de_DE.UTF-8");
    qputenv("LANG", "de_DE.UTF-8");
}

void TestHelpers::tvFromWidth()
{
    QVERIFY(!isTv(950));
    QVERIFY(isTv(951));
    QVERIFY(!isTv(0));
}

void TestHelpers::expirationDate_data()
{
    QTest::addColumn<OptionalText>("expDate");
    QTest::addColumn<QString>("expected");
    // 2025-01-01 00:00 UTC is 01:00 in Berlin.
    QTest::newRow("new year") << OptionalText(u"1735689600"_qs) << u"01 Jan, 2025"_qs;
    QTest::newRow("local day") << OptionalText(u"1735685999"_qs) << u"31 Dec, 2024"_qs;
    QTest::newRow("march") << OptionalText(u"1709251200"_qs) << u"01 Mar, 2024"_qs;
    QTest::newRow("epoch") << OptionalText(u"0"_qs) << u"01 Jan, 1970"_qs;
    QTest::newRow("nothing") << OptionalText() << u"error date"_qs;
    QTest::newRow("empty") << OptionalText(u""_qs) << u"error date"_qs;
    QTest::newRow("null") << OptionalText(u"null"_qs) << u"error date"_qs;
    QTest::newRow("letters") << OptionalText(u"12a"_qs) << u"error date"_qs;
    QTest::newRow("real") << OptionalText(u"1735689600.0"_qs) << u"error date"_qs;
    QTest::newRow("blank") << OptionalText(u" 1735689600"_qs) << u"error date"_qs;
    QTest::newRow("out of range") << OptionalText(u"9000000000000"_qs) << u"error date"_qs;
    QTest::newRow("overflow") << OptionalText(u"99999999999999999999"_qs) << u"error date"_qs;
}

void TestHelpers::expirationDate()
{
    QFETCH(OptionalText, expDate);
    QFETCH(QString, expected);
    QCOMPARE(::expirationDate(expDate), expected);
}

void TestHelpers::releaseDate_data()
{
    QTest::addColumn<OptionalText>("releaseDate");
    QTest::addColumn<QString>("expected");
    QTest::newRow("epoch seconds") << OptionalText(u"1735689600"_qs) << u"01 Jan, 2025"_qs;
    QTest::newRow("epoch local day") << OptionalText(u"1735685999"_qs) << u"31 Dec, 2024"_qs;
    QTest::newRow("date text") << OptionalText(u"2022-02-18"_qs) << u"18 Feb, 2022"_qs;
    QTest::newRow("date text first day") << OptionalText(u"2021-01-01"_qs) << u"01 Jan, 2021"_qs;
    QTest::newRow("year") << OptionalText(u"1951"_qs) << u"1951"_qs;
    QTest::newRow("no such day") << OptionalText(u"2021-02-30"_qs) << u"error date"_qs;
    QTest::newRow("date and time") << OptionalText(u"2021-05-14 10:00"_qs) << u"error date"_qs;
    QTest::newRow("short date") << OptionalText(u"2021-5-14"_qs) << u"error date"_qs;
    QTest::newRow("year with blank") << OptionalText(u"1951 "_qs) << u"error date"_qs;
    QTest::newRow("words") << OptionalText(u"soon"_qs) << u"error date"_qs;
    QTest::newRow("empty") << OptionalText(u""_qs) << u"error date"_qs;
    QTest::newRow("nothing") << OptionalText() << u"error date"_qs;
}

void TestHelpers::releaseDate()
{
    QFETCH(OptionalText, releaseDate);
    QFETCH(QString, expected);
    QCOMPARE(::releaseDate(releaseDate), expected);
}

void TestHelpers::welcomeDate()
{
    QCOMPARE(dateNowWelcome(berlinMs(2025, 1, 5, 15, 7)), u"Jan 05, 2025 - 03:07 PM"_qs);
    QCOMPARE(dateNowWelcome(berlinMs(2025, 3, 9, 0, 5)), u"Mar 09, 2025 - 12:05 AM"_qs);
    QCOMPARE(dateNowWelcome(berlinMs(2024, 12, 31, 12, 0)), u"Dec 31, 2024 - 12:00 PM"_qs);
}

void TestHelpers::timeFromDate_data()
{
    QTest::addColumn<QString>("dateTime");
    QTest::addColumn<QString>("expected");
    QTest::newRow("morning") << u"2024-03-01 09:05:00"_qs << u"9:05 AM"_qs;
    QTest::newRow("evening") << u"2024-03-01 21:05:00"_qs << u"9:05 PM"_qs;
    QTest::newRow("midnight") << u"2024-03-01 00:00:00"_qs << u"12:00 AM"_qs;
    QTest::newRow("letter T") << u"2024-03-01T12:30:00"_qs << u"12:30 PM"_qs;
    QTest::newRow("no seconds") << u"2024-03-01 09:05"_qs << u"9:05 AM"_qs;
    QTest::newRow("fraction") << u"2024-03-01 09:05:59.999"_qs << u"9:05 AM"_qs;
    // A zone makes it a UTC time, printed as UTC, not as Berlin time.
    QTest::newRow("utc") << u"2024-03-01 09:05:00Z"_qs << u"9:05 AM"_qs;
    QTest::newRow("offset") << u"2024-03-01T23:30:00+02:00"_qs << u"9:30 PM"_qs;
    QTest::newRow("negative offset") << u"2024-03-01 09:05:00 -0130"_qs << u"10:35 AM"_qs;
    QTest::newRow("hour 24 rolls over") << u"2024-03-01 24:10:00"_qs << u"12:10 AM"_qs;
    QTest::newRow("date only") << u"2024-03-01"_qs << u"12:00 AM"_qs;
}

void TestHelpers::timeFromDate()
{
    QFETCH(QString, dateTime);
    QFETCH(QString, expected);
    LogCapture capture;
    QCOMPARE(getTimeFromDate(dateTime), expected);
    QVERIFY(capture.lines().isEmpty());
}

void TestHelpers::unreadableTimeLogsAndGivesEmpty()
{
    for (const QString &text : {u""_qs, u"null"_qs, u"2024-3-01 09:05"_qs, u"09:05"_qs,
                                u"2024-03-01 9:05"_qs, u"2024-03-01 09:05:00 UTC"_qs}) {
        LogCapture capture;
        QCOMPARE(getTimeFromDate(text), QString());
        QCOMPARE(capture.lines().size(), 1);
        QVERIFY2(capture.lines().first().startsWith(u"Error: "_qs), qPrintable(text));
    }
}

void TestHelpers::epgNow_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<bool>("onAir");
    QTest::addColumn<int>("errorLines");
    QTest::newRow("a minute either side")
        << u"2025-01-05 15:06:00"_qs << u"2025-01-05 15:08:00"_qs << true << 0;
    QTest::newRow("starts now") << u"2025-01-05 15:07:00"_qs << u"2025-01-05 15:08:00"_qs << false
                                << 0;
    QTest::newRow("ends now") << u"2025-01-05 15:00:00"_qs << u"2025-01-05 15:07:00"_qs << false
                              << 0;
    QTest::newRow("over") << u"2025-01-05 13:00:00"_qs << u"2025-01-05 14:00:00"_qs << false << 0;
    // 14:07 UTC is 15:07 in Berlin.
    QTest::newRow("zoned") << u"2025-01-05T14:00:00Z"_qs << u"2025-01-05T14:30:00Z"_qs << true << 0;
    QTest::newRow("bad start") << u"soon"_qs << u"2025-01-05 15:08:00"_qs << false << 1;
    QTest::newRow("bad end") << u"2025-01-05 15:06:00"_qs << u""_qs << false << 1;
}

void TestHelpers::epgNow()
{
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(bool, onAir);
    QFETCH(int, errorLines);
    LogCapture capture;
    QCOMPARE(checkEpgTimeIsNow(start, end, berlinMs(2025, 1, 5, 15, 7)), onAir);
    QCOMPARE(capture.lines().size(), errorLines);
    // The clock of the machine is used when none is given.
    const QDateTime now = QDateTime::currentDateTime();
    const QString format = u"yyyy-MM-dd HH:mm:ss"_qs;
    QVERIFY(
        ::checkEpgTimeIsNow(now.addSecs(-60).toString(format), now.addSecs(60).toString(format)));
}

void TestHelpers::durationMovie_data()
{
    QTest::addColumn<OptionalText>("duration");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("errorLines");
    QTest::newRow("full") << OptionalText(u"01:35:20"_qs) << u"01h 35m 20s"_qs << 0;
    QTest::newRow("minutes only") << OptionalText(u"00:45:00"_qs) << u" 45m "_qs << 0;
    QTest::newRow("no minutes") << OptionalText(u"02:00:10"_qs) << u"02h  10s"_qs << 0;
    QTest::newRow("zero") << OptionalText(u"00:00:00"_qs) << u"  "_qs << 0;
    QTest::newRow("hours wrap") << OptionalText(u"25:10:00"_qs) << u"01h 10m "_qs << 0;
    QTest::newRow("hours and minutes") << OptionalText(u"01:30"_qs) << u"01h 30m "_qs << 0;
    QTest::newRow("hours only") << OptionalText(u"02"_qs) << u"02h  "_qs << 0;
    QTest::newRow("nothing") << OptionalText() << QString() << 0;
    QTest::newRow("one digit") << OptionalText(u"1:35:20"_qs) << u"error"_qs << 1;
    QTest::newRow("empty") << OptionalText(u""_qs) << u"error"_qs << 1;
    QTest::newRow("words") << OptionalText(u"90 min"_qs) << u"error"_qs << 1;
}

void TestHelpers::durationMovie()
{
    QFETCH(OptionalText, duration);
    QFETCH(QString, expected);
    QFETCH(int, errorLines);
    LogCapture capture;
    QCOMPARE(getDurationMovie(duration), expected);
    QCOMPARE(capture.lines().size(), errorLines);
    if (errorLines)
        QVERIFY(capture.lines().first().startsWith(u"Error: "_qs));
}

void TestHelpers::addressWithoutUserInfo_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("shown");
    QTest::newRow("user and password") << "http://alice:secret@tv.example.com:8080"
                                       << "http://tv.example.com:8080";
    QTest::newRow("user only") << "https://alice@tv.example.com/x"
                               << "https://tv.example.com/x";
    QTest::newRow("none, kept as typed") << "HTTP://TV.example.com:80/"
                                         << "HTTP://TV.example.com:80/";
}

void TestHelpers::addressWithoutUserInfo()
{
    QFETCH(QString, address);
    QFETCH(QString, shown);
    QCOMPARE(withoutUserInfo(address), shown);
}

QTEST_GUILESS_MAIN(TestHelpers)
#include "test_helpers.moc"
