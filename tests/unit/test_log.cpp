#include "helpers/log.h"
#include "support/log_capture.h"

#include <QLoggingCategory>
#include <QTest>
#include <QUrl>

class TestLog : public QObject
{
    Q_OBJECT

private slots:
    void capturesLinesExactly()
    {
        LogCapture capture;
        writeLog(QStringLiteral("SERVER: http://127.0.0.1:8080"));
        writeLog(QStringLiteral("  spaced \"quoted\"  "));
        QCOMPARE(capture.lines(), QStringList({QStringLiteral("SERVER: http://127.0.0.1:8080"),
                                               QStringLiteral("  spaced \"quoted\"  ")}));
        QVERIFY(capture.anyLineContains(QStringLiteral("127.0.0.1")));
    }

    void rulesSilenceTheCategory()
    {
        LogCapture capture;
        QLoggingCategory::setFilterRules(QStringLiteral("lumaro.debug=false"));
        writeLog(QStringLiteral("hidden"));
        QLoggingCategory::setFilterRules(QString());
        writeLog(QStringLiteral("shown"));
        QCOMPARE(capture.lines(), QStringList({QStringLiteral("shown")}));
    }

    void addressesLeaveTheirSecretsOut_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("logged");
        QTest::newRow("plain") << "http://127.0.0.1:8080"
                               << "http://127.0.0.1:8080";
        QTest::newRow("user info") << "http://user:secret@host:8080"
                                   << "http://host:8080";
        QTest::newRow("user only") << "https://secret@host/a"
                                   << "https://host/a";
        QTest::newRow("query password")
            << "http://h/player_api.php?username=u&password=p%26w&action=x"
            << "http://h/player_api.php?username=u&password=&action=x";
        QTest::newRow("first and last") << "http://h/p?password=a&x=1&password=b#f"
                                        << "http://h/p?password=&x=1&password=#f";
        QTest::newRow("a key that only ends so") << "http://h/p?oldpassword=a"
                                                 << "http://h/p?oldpassword=a";
        QTest::newRow("both") << "http://u:s@h:81/player_api.php?password=s"
                              << "http://h:81/player_api.php?password=";
    }

    void addressesLeaveTheirSecretsOut()
    {
        QFETCH(QString, address);
        QFETCH(QString, logged);
        QCOMPARE(addressForLog(QUrl(address)), logged);
    }
};

QTEST_APPLESS_MAIN(TestLog)
#include "test_log.moc"
