/*
 * Kills a separate writer process at varied moments and opens the container it was saving, to show
 * that a save is found either whole or not at all. The writer prints a number for each finished
 * save; the test reads these, kills the process and compares the last number with the one stored.
 * The rounds share one folder, so a later writer starts on what the kill before it left behind.
 */
#include "repository/locale/key_value_store.h"
#include "support/data_folder.h"
#include "support/log_capture.h"

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>
#include <QThread>

namespace {

constexpr std::size_t payloadSize = 512 * 1024; // as the writer writes it

} // namespace

class TestStorageCrash : public QObject
{
    Q_OBJECT

private slots:
    void killedWriterLeavesLastOrNextValue();
};

// The writer always has a write under way and acknowledges each value after
// its write completes; killed at any moment, the container must hold the last acknowledged value or
// the one being written, and must open without being taken for damaged.
void TestStorageCrash::killedWriterLeavesLastOrNextValue()
{
    TemporaryDataFolder folder;
    // The fixed seed repeats the same delays in each run, though the timing of the processes still
    // varies.
    QRandomGenerator random(20261215);
    int caughtMidWrite = 0;
    constexpr int rounds = 12;
    for (int round = 0; round < rounds; ++round) {
        QProcess writer;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_LOGGING_RULES"),
                           QStringLiteral("lumaro.debug=false"));
        writer.setProcessEnvironment(environment);
        // Only the error output is passed on; standard output stays readable here, as it carries
        // the acknowledgements.
        writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        writer.start(QStringLiteral(LUMARO_STORAGE_WRITER), {});
        QVERIFY(writer.waitForStarted());

        int acknowledged = 0;
        // Runs through 2, 3, 4 and 5: round 3 waits for 5, round 4 for 2 again.
        const int killAfter = 2 + round % 4;
        while (acknowledged < killAfter) {
            QVERIFY2(writer.waitForReadyRead(20000), "the writer stopped acknowledging");
            while (writer.canReadLine())
                acknowledged = writer.readLine().trimmed().toInt();
        }
        // A pause of 0 to 7999 microseconds spreads the kills over different stages of the write.
        QThread::usleep(random.bounded(8000));
        writer.kill();
        QVERIFY(writer.waitForFinished());
        // Numbers printed after the last read are still in the pipe. Without them the stored value
        // could seem more than one ahead.
        for (const QByteArray &line : writer.readAllStandardOutput().split('\n'))
            if (!line.trimmed().isEmpty())
                acknowledged = line.trimmed().toInt();

        LogCapture log;
        KeyValueStore store(folder.path());
        KeyValueContainer *container = QCoro::waitFor(store.open(QStringLiteral("favorites")));
        const auto value = container->read("counter");
        QVERIFY2(value, qPrintable(QStringLiteral("round %1: nothing stored").arg(round)));
        const int stored = value->at("n").get<int>();
        // With 4 acknowledged, 4 or 5 may be stored: save 5 can finish before its number is
        // printed.
        QVERIFY2(stored == acknowledged || stored == acknowledged + 1,
                 qPrintable(QStringLiteral("round %1: acknowledged %2, stored %3")
                                .arg(round)
                                .arg(acknowledged)
                                .arg(stored)));
        // The letter follows from the number, 27 giving 'b', so a payload left from another save
        // or cut short is noticed.
        QVERIFY(value->at("payload").get<std::string>() ==
                std::string(payloadSize, char('a' + stored % 26)));
        QVERIFY(!log.anyLineContains(QStringLiteral("damaged")));
        if (stored == acknowledged + 1)
            ++caughtMidWrite;
    }
    QVERIFY(QDir(folder.path()).entryList({QStringLiteral("*.damaged-*")}).isEmpty());
    qInfo("%d of %d kills came after a save and before its acknowledgement", caughtMidWrite,
          rounds);
}

QTEST_GUILESS_MAIN(TestStorageCrash)
#include "test_storage_crash.moc"
