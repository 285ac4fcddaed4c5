// Quitting on SIGTERM, SIGINT and SIGHUP through the normal quit path: pending saves
// on disk, the data folder's lock and socket gone, status 0. No leftovers of
// saves cut short, and no core dumps.

#include "platform/process_guard.h"
#include "repository/locale/key_value_store.h"
#include "repository/locale/sealed_file.h"
#include "support/data_folder.h"
#include "support/lumaro_process.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/prctl.h>
#include <utility>

namespace {

constexpr int kTimeoutMs = 30000;
const QString lockName = QStringLiteral("lumaro.lock");

// The temporary folder of a child process, where it makes the socket that
// later starts reach it through.
class ChildTemporaryFolder
{
public:
    [[nodiscard]] QProcessEnvironment environment() const
    {
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("TMPDIR"), m_folder.path());
        return environment;
    }
    [[nodiscard]] QStringList sockets() const
    {
        return QDir(m_folder.path()).entryList({QStringLiteral("lumaro-*")}, QDir::System);
    }

private:
    QTemporaryDir m_folder;
};

constexpr std::pair<const char *, int> caughtSignals[] = {
    {"SIGTERM", SIGTERM}, {"SIGINT", SIGINT}, {"SIGHUP", SIGHUP}};

void addSignalRows()
{
    QTest::addColumn<int>("signal");
    for (const auto &[name, signal] : caughtSignals)
        QTest::newRow(name) << signal;
}

// The last number a storage writer printed, once its output holds one.
int lastNumber(QProcess &writer, int previous)
{
    int last = previous;
    while (writer.canReadLine())
        last = writer.readLine().trimmed().toInt();
    return last;
}

} // namespace

class TestCleanExit : public QObject
{
    Q_OBJECT

private slots:
    void applicationQuitsOnSignal_data();
    void applicationQuitsOnSignal();
    void changesPendingAtSignalAreSaved_data() { addSignalRows(); }
    void changesPendingAtSignalAreSaved();
    void temporariesOfSavesCutShortAreRemovedAtOpen();
    void processIsNotDumpable();
};

// At start-up the signal comes as soon as the storage is open, mostly before
// the event loop runs; running, after the event loop has answered a later start.
void TestCleanExit::applicationQuitsOnSignal_data()
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("running");
    for (const auto &[name, signal] : caughtSignals)
        for (const bool running : {false, true})
            QTest::addRow("%s %s", name, running ? "running" : "at start-up")
                << signal << QString::fromLatin1(name) << running;
}

void TestCleanExit::applicationQuitsOnSignal()
{
    QFETCH(int, signal);
    QFETCH(QString, name);
    QFETCH(bool, running);
    TemporaryDataFolder folder;
    ChildTemporaryFolder temporary;
    LumaroProcess lumaro(folder.path(), temporary.environment());
    QTRY_VERIFY_WITH_TIMEOUT(lumaro.logged(QStringLiteral("Storage key: key file")), kTimeoutMs);
    if (running) {
        LumaroProcess later(folder.path(), temporary.environment());
        QVERIFY(later.process().waitForFinished(kTimeoutMs));
        QCOMPARE(later.process().exitCode(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(lumaro.logged(QStringLiteral("Another start with this data "
                                                              "folder: the window is brought to "
                                                              "the front")),
                                 kTimeoutMs);
    }
    QVERIFY(QFile::exists(folder.file(lockName)));
    QCOMPARE(temporary.sockets().size(), 1);

    ::kill(lumaro.process().processId(), signal);
    QVERIFY(lumaro.process().waitForFinished(kTimeoutMs));
    QCOMPARE(lumaro.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(lumaro.process().exitCode(), 0);
    QVERIFY(lumaro.logged(name + QStringLiteral(" received: quitting")));
    QVERIFY(!QFile::exists(folder.file(lockName)));
    QCOMPARE(temporary.sockets(), QStringList());
}

// The writer always has a save running and a newer change waiting for it:
// the change must reach the disk before the process ends.
void TestCleanExit::changesPendingAtSignalAreSaved()
{
    QFETCH(int, signal);
    TemporaryDataFolder folder;
    ChildTemporaryFolder temporary;
    QProcess writer;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(temporary.environment());
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("lumaro.debug=false"));
    writer.setProcessEnvironment(environment);
    writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    writer.start(QStringLiteral(LUMARO_STORAGE_WRITER), {QStringLiteral("--quit-on-signal")});
    int changed = 0;
    while (changed < 6) {
        QVERIFY2(writer.waitForReadyRead(kTimeoutMs), "the writer stopped changing the value");
        changed = lastNumber(writer, changed);
    }
    QVERIFY(QFile::exists(folder.file(lockName)));
    QCOMPARE(temporary.sockets().size(), 1);

    ::kill(writer.processId(), signal);
    QVERIFY(writer.waitForFinished(kTimeoutMs));
    QCOMPARE(writer.exitStatus(), QProcess::NormalExit);
    QCOMPARE(writer.exitCode(), 0);
    changed = lastNumber(writer, changed);
    QVERIFY(!QFile::exists(folder.file(lockName)));
    QCOMPARE(temporary.sockets(), QStringList());

    KeyValueStore store(folder.path());
    KeyValueContainer *container = QCoro::waitFor(store.open(QStringLiteral("favorites")));
    const auto value = container->read("counter");
    QVERIFY(value);
    QCOMPARE(value->at("n").get<int>(), changed);
}

// Only what a save of an opened container left can go: a file of another
// name, or one that cannot be the start of a sealed file, stays.
void TestCleanExit::temporariesOfSavesCutShortAreRemovedAtOpen()
{
    TemporaryDataFolder folder;
    {
        KeyValueStore store(folder.path());
        KeyValueContainer *favorites = QCoro::waitFor(store.open(QStringLiteral("favorites")));
        QCoro::waitFor(favorites->write("kept", "yes"));
    }
    const QByteArray sealed = seal(R"({"kept": "no"})", StorageKey::generate(), "favorites");
    const struct
    {
        const char *name;
        QByteArray bytes;
        bool kept;
    } files[] = {
        {"favorites.store.AbC123", sealed, false},
        {"favorites.store.xYzWvU", sealed.left(5), false},
        {"default.store.QrStUv", {}, false},
        {"notes.txt", sealed, true},
        {"favorites.store.bak", sealed, true},
        {"favorites.store.AbC1234", sealed, true},
        {"favorites.store.backup", "my own copy", true},
        {"watching.store.AbC123", sealed, true},
    };
    for (const auto &file : files) {
        QFile written(folder.file(QString::fromLatin1(file.name)));
        QVERIFY(written.open(QIODevice::WriteOnly));
        QCOMPARE(written.write(file.bytes), file.bytes.size());
    }

    KeyValueStore store(folder.path());
    KeyValueContainer *favorites = QCoro::waitFor(store.open(QStringLiteral("favorites")));
    QCoro::waitFor(store.open(QStringLiteral("default")));
    for (const auto &file : files)
        QVERIFY2(QFile::exists(folder.file(QString::fromLatin1(file.name))) == file.kept,
                 file.name);
    QCOMPARE(favorites->read("kept")->get<std::string>(), "yes");
}

void TestCleanExit::processIsNotDumpable()
{
    QCOMPARE(prctl(PR_GET_DUMPABLE), 1);
    QVERIFY(forbidCoreDumps());
    QCOMPARE(prctl(PR_GET_DUMPABLE), 0);
}

QTEST_GUILESS_MAIN(TestCleanExit)
#include "test_clean_exit.moc"
