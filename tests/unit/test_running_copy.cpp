// Starts of the application itself (the lumaro executable, offscreen) on
// temporary data folders: one running copy per data folder.

#include "repository/locale/key_value_store.h"
#include "support/data_folder.h"
#include "support/log_capture.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

constexpr int kTimeoutMs = 30000;
const QString opened = QStringLiteral("Storage key: key file");
const QString askedToShow =
    QStringLiteral("Another start with this data folder: the window is brought to the front");

// A line of the application's debug log as it reaches standard error.
QString logLine(const QString &line)
{
    return QStringLiteral("lumaro: ") + line;
}

// One start of the application on a data folder, killed when it goes out of scope.
class Lumaro
{
public:
    explicit Lumaro(const QString &folder)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LUMARO_DATA_DIR"), folder);
        // Where the toolkit expects one; without it, it warns on every start.
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        m_process.setProcessEnvironment(environment);
        QObject::connect(&m_process, &QProcess::readyReadStandardError, &m_process,
                         [this] { m_errors += m_process.readAllStandardError(); });
        QObject::connect(&m_process, &QProcess::finished, &m_process, [this] { m_exited = true; });
        m_process.start(QStringLiteral(LUMARO_EXECUTABLE), {});
    }
    ~Lumaro()
    {
        m_process.kill();
        m_process.waitForFinished();
    }
    Lumaro(const Lumaro &) = delete;
    Lumaro &operator=(const Lumaro &) = delete;

    QProcess &process() { return m_process; }
    [[nodiscard]] bool running() const { return m_process.state() == QProcess::Running; }
    [[nodiscard]] bool exited() const { return m_exited; }
    // What it wrote to standard error so far, line by line.
    [[nodiscard]] QStringList lines()
    {
        m_errors += m_process.readAllStandardError();
        return QString::fromUtf8(m_errors).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    [[nodiscard]] bool logged(const QString &line) { return lines().contains(logLine(line)); }

private:
    QTemporaryDir m_runtime;
    QProcess m_process;
    QByteArray m_errors;
    bool m_exited = false;
};

QString handedOver(const QString &folder)
{
    return QStringLiteral("Lumaro already runs with the data folder %1; its window was brought "
                          "to the front")
        .arg(folder);
}

// Starts the application once more on the owner's folder: the new start must
// leave at once with status 0 and one line saying so, having touched nothing,
// and the owner must hear of it and run on.
void handsOverTo(Lumaro &owner, const QString &folder)
{
    {
        Lumaro later(folder);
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
    void ownerThatDoesNotAnswerKeepsTheFolder();
};

void TestRunningCopy::laterStartHandsOverToTheRunningCopy()
{
    TemporaryDataFolder folder;
    Lumaro first(folder.path());
    QTRY_VERIFY_WITH_TIMEOUT(first.logged(opened), kTimeoutMs);
    handsOverTo(first, folder.path());
}

// Two first starts racing for a fresh folder: one runs, the other hands over
// to it before touching anything, and the folder is left with one key that
// opens both containers.
void TestRunningCopy::twoFirstStartsAtOnceLeaveOneCopyAndOneKey()
{
    TemporaryDataFolder folder;
    auto one = std::make_unique<Lumaro>(folder.path());
    auto two = std::make_unique<Lumaro>(folder.path());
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
    Lumaro first(one.path());
    Lumaro second(two.path());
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
        Lumaro killed(folder.path());
        QTRY_VERIFY_WITH_TIMEOUT(killed.logged(opened), kTimeoutMs);
    }
    QVERIFY(QFile::exists(folder.file(QStringLiteral("lumaro.lock"))));

    Lumaro next(folder.path());
    QTRY_VERIFY_WITH_TIMEOUT(next.logged(opened), kTimeoutMs);
    handsOverTo(next, folder.path());
}

// A live holder of the lock that never answers (here the test itself): a new
// start gives up after a while rather than run beside it.
void TestRunningCopy::ownerThatDoesNotAnswerKeepsTheFolder()
{
    TemporaryDataFolder folder;
    QVERIFY(QDir().mkpath(folder.path()));
    QLockFile lock(folder.file(QStringLiteral("lumaro.lock")));
    QVERIFY(lock.tryLock());

    Lumaro later(folder.path());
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
