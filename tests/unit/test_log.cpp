#include "helpers/log.h"
#include "support/log_capture.h"

#include <QLoggingCategory>
#include <QTest>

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
};

QTEST_APPLESS_MAIN(TestLog)
#include "test_log.moc"
