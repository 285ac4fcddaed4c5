// Starts of the application itself (the lumaro executable, offscreen) on
// temporary data folders: one running copy per data folder.

#include "repository/locale/key_value_store.h"
#include "support/data_folder.h"
#include "support/log_capture.h"
#include "support/lumaro_process.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTest>

#include <memory>

namespace {

constexpr int kTimeoutMs = 30000;
const QString opened = QStringLiteral("Storage key: key file");
const QString askedToShow =
    QStringLiteral("Another start with this data folder: the window is brought to the front");

QString handedOver(const QString &folder)
{
    return QStringLiteral("Lumaro already runs with the data folder %1; its window was brought "
                          "to the front")
        .arg(folder);
}

// Starts the application once more on the owner's folder: the new start must
// leave at once with status 0 and one line saying so, having touched nothing,
// and the owner must hear of it and run on.
void handsOverTo(LumaroProcess &owner, const QString &folder)
{
    {
        LumaroProcess later(folder);
        QVERIFY(later.process().waitForFinished(kTimeoutMs));
        QCOMPARE(later.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(later.process().exitCode(), 0);
        QCOMPARE(later.lines(), QStringList{logLine(handedOver(folder))});
    }
    QTRY_VERIFY_WITH_TIMEOUT(owner.logged(askedToShow), kTimeoutMs);
    QVERIFY(owner.running());
}

} // namespace

class TestRunningCopy : public QObject
{
    Q_OBJECT

private slots:
    void laterStartHandsOverToTheRunningCopy();
    void twoFirstStartsAtOnceLeaveOneCopyAndOneKey();
    void differentFoldersRunSideBySide();
    void lockOfAKilledCopyIsTakenOver();
    void lockNamingNoCopyIsTakenOver_data();
    void lockNamingNoCopyIsTakenOver();
    void ownerThatDoesNotAnswerKeepsTheFolder_data();
    void ownerThatDoesNotAnswerKeepsTheFolder();
};

void TestRunningCopy::laterStartHandsOverToTheRunningCopy()
{
    TemporaryDataFolder folder;
    LumaroProcess first(folder.path());
    QTRY_VERIFY_WITH_TIMEOUT(first.logged(opened), kTimeoutMs);
    handsOverTo(first, folder.path());
}

// Two first starts racing for a fresh folder: one runs, the other hands over
// to it before touching anything, and the folder is left with one key that
// opens both containers.
void TestRunningCopy::twoFirstStartsAtOnceLeaveOneCopyAndOneKey()
{
    TemporaryDataFolder folder;
    auto one = std::make_unique<LumaroProcess>(folder.path());
    auto two = std::make_unique<LumaroProcess>(folder.path());
    QTRY_VERIFY_WITH_TIMEOUT(one->exited() || two->exited(), kTimeoutMs);
    auto &left = one->exited() ? one : two;
    auto &staying = one->exited() ? two : one;
    QCOMPARE(left->process().exitCode(), 0);
    QCOMPARE(left->lines(), QStringList{logLine(handedOver(folder.path()))});
    QTRY_VERIFY_WITH_TIMEOUT(staying->logged(askedToShow), kTimeoutMs);
    QVERIFY(staying->logged(opened));
    QVERIFY(staying->running());
    staying.reset();

    LogCapture log;
    KeyValueStore store(folder.path());
    QCoro::waitFor(store.open(QStringLiteral("default")));
    QCoro::waitFor(store.open(QStringLiteral("favorites")));
    QCOMPARE(log.lines(), QStringList{opened});
    QCOMPARE(store.unopenedData(), UnopenedData::None);
}

void TestRunningCopy::differentFoldersRunSideBySide()
{
    TemporaryDataFolder one;
    TemporaryDataFolder two;
    LumaroProcess first(one.path());
    LumaroProcess second(two.path());
    QTRY_VERIFY_WITH_TIMEOUT(first.logged(opened) && second.logged(opened), kTimeoutMs);

    // Each folder's later start reaches the copy of that folder only.
    handsOverTo(second, two.path());
    if (QTest::currentTestFailed())
        return;
    QVERIFY(!first.logged(askedToShow));
    handsOverTo(first, one.path());
}

void TestRunningCopy::lockOfAKilledCopyIsTakenOver()
{
    TemporaryDataFolder folder;
    {
        LumaroProcess killed(folder.path());
        QTRY_VERIFY_WITH_TIMEOUT(killed.logged(opened), kTimeoutMs);
    }
    QVERIFY(QFile::exists(folder.file(QStringLiteral("lumaro.lock"))));

    LumaroProcess next(folder.path());
    QTRY_VERIFY_WITH_TIMEOUT(next.logged(opened), kTimeoutMs);
    handsOverTo(next, folder.path());
}

// What a crash or a power loss between making the lock and filling it leaves.
void TestRunningCopy::lockNamingNoCopyIsTakenOver_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("garbage") << QByteArray("\0\0\0\0\xff\xfe not a lock", 18);
    QTest::newRow("cut short") << QByteArray("12");
}

void TestRunningCopy::lockNamingNoCopyIsTakenOver()
{
    QFETCH(QByteArray, contents);
    TemporaryDataFolder folder;
    QVERIFY(QDir().mkpath(folder.path()));
    QFile lock(folder.file(QStringLiteral("lumaro.lock")));
    QVERIFY(lock.open(QIODevice::WriteOnly));
    QCOMPARE(lock.write(contents), contents.size());
    lock.close();

    LumaroProcess next(folder.path());
    QTRY_VERIFY_WITH_TIMEOUT(next.logged(opened), kTimeoutMs);
    handsOverTo(next, folder.path());
}

void TestRunningCopy::ownerThatDoesNotAnswerKeepsTheFolder_data()
{
    QTest::addColumn<QString>("loggingRules");
    QTest::newRow("debug log on") << QString();
    // As under scripts/run: the reason still reaches standard error.
    QTest::newRow("debug log off") << QStringLiteral("lumaro.debug=false");
}

// A live holder of the lock that never answers (here the test itself): a new
// start gives up after a while rather than run beside it, and says why.
void TestRunningCopy::ownerThatDoesNotAnswerKeepsTheFolder()
{
    QFETCH(QString, loggingRules);
    TemporaryDataFolder folder;
    QVERIFY(QDir().mkpath(folder.path()));
    QLockFile lock(folder.file(QStringLiteral("lumaro.lock")));
    QVERIFY(lock.tryLock());

    QProcessEnvironment environment;
    if (!loggingRules.isEmpty())
        environment.insert(QStringLiteral("QT_LOGGING_RULES"), loggingRules);
    LumaroProcess later(folder.path(), environment);
    QVERIFY(later.process().waitForFinished(kTimeoutMs));
    QCOMPARE(later.process().exitCode(), 1);
    QCOMPARE(later.lines(),
             QStringList{logLine(QStringLiteral("Lumaro already runs with the data folder %1 but "
                                                "does not answer")
                                     .arg(folder.path()))});
    QVERIFY(!QFile::exists(folder.file(QStringLiteral("storage.key"))));
}

QTEST_GUILESS_MAIN(TestRunningCopy)
#include "test_running_copy.moc"
