// Saves on a full disk: a small tmpfs, mounted in a mount namespace of this
// process's own before any thread starts, holds every temporary folder.

#include "app/window_placement.h"
#include "helpers/toast.h"
#include "repository/locale/key_value_store.h"
#include "repository/locale/locale.h"
#include "repository/locale/private_files.h"
#include "repository/locale/storage.h"
#include "repository/locale/storage_keys.h"
#include "support/app_window.h"
#include "support/data_folder.h"
#include "support/log_capture.h"
#include "support/storage_failure.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

Q_IMPORT_QML_PLUGIN(LumaroPlugin)

namespace {

const QString noSpace = QStringLiteral("No space left on device");

// Takes every free byte of the disk the folder is on while it lives.
class DiskFiller
{
public:
    explicit DiskFiller(const QString &folder) : m_file(folder + QStringLiteral("/filler"))
    {
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return;
        const QByteArray block(4096, 'x');
        while (m_file.write(block) > 0) {
        }
        // The last pages, which a whole block no longer fits.
        while (m_file.write("x", 1) > 0) {
        }
        m_full = m_file.error() == QFileDevice::ResourceError;
    }
    ~DiskFiller() { m_file.remove(); }
    DiskFiller(const DiskFiller &) = delete;
    DiskFiller &operator=(const DiskFiller &) = delete;

    [[nodiscard]] bool isFull() const { return m_full; }

private:
    QFile m_file;
    bool m_full = false;
};

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

UserModel someUser()
{
    return UserModel::fromJsonText(
        R"({"user_info": {"username": "alice", "password": "secret"},
            "server_info": {"server_url": "http://127.0.0.1:1"}})",
        "http://127.0.0.1:1");
}

} // namespace

class TestFullDisk : public QObject
{
    Q_OBJECT

private slots:
    void failedSaveKeepsTheContainersFile();
    void failedWritesLeaveNoEmptyFile();
    void applicationSaysOnceThatChangesAreNotSaved();
};

// A heart pressed on a full disk: the write fails with the disk's reason, the
// file keeps its last good contents, no temporary is left, and once there is
// room again the next save holds everything.
void TestFullDisk::failedSaveKeepsTheContainersFile()
{
    TemporaryDataFolder folder;
    KeyValueStore store(folder.path());
    KeyValueContainer *favorites = QCoro::waitFor(store.open(QStringLiteral("favorites")));
    QCoro::waitFor(favorites->write("alice-fav-lives", "[{\"stream_id\": \"1\"}]"));
    const QString path = store.containerPath(QStringLiteral("favorites"));
    const QByteArray saved = contents(path);
    QVERIFY(!saved.isEmpty());

    QSignalSpy failures(&store, &KeyValueStore::saveFailed);
    {
        DiskFiller filler(folder.path());
        QVERIFY(filler.isFull());
        QCOMPARE(QCoro::waitFor(failureOf(favorites->write("alice-fav-lives", "[]"))), noSpace);
        QCOMPARE(contents(path), saved);
        QVERIFY(interruptedWrites(path).isEmpty());
        QCOMPARE(failures.size(), 1);
        QCOMPARE(store.saveFailure(), noSpace);
    }

    QCoro::waitFor(favorites->write("alice-fav-movies", "[]"));
    KeyValueStore reopened(folder.path());
    KeyValueContainer *again = QCoro::waitFor(reopened.open(QStringLiteral("favorites")));
    QVERIFY(*again->read("alice-fav-lives") == StoredValue("[]"));
    QVERIFY(*again->read("alice-fav-movies") == StoredValue("[]"));
}

// A first start on a full disk keeps no empty key file, which would pass for
// a key that is gone at every later start, and saves nothing sealed by a key
// it could not keep; the window's place keeps its last file.
void TestFullDisk::failedWritesLeaveNoEmptyFile()
{
    TemporaryDataFolder folder;
    QVERIFY(makePrivateFolder(folder.path()));
    const QString windowFile = folder.file(QStringLiteral("window.json"));
    const WindowPlace place{QRect(10, 20, 1280, 720), false};
    QCOMPARE(writeWindowPlace(windowFile, place), QString());
    const QByteArray placeSaved = contents(windowFile);

    DiskFiller filler(folder.path());
    QVERIFY(filler.isFull());
    QCOMPARE(writeWindowPlace(windowFile, {QRect(0, 0, 900, 700), true}), noSpace);
    QCOMPARE(contents(windowFile), placeSaved);

    LogCapture log;
    KeyValueStore store(folder.path());
    KeyValueContainer *accounts = QCoro::waitFor(store.open(QStringLiteral("default")));
    QVERIFY(!QFile::exists(keyFilePath(folder.path())));
    QVERIFY(!accounts->isSaved());
    QCOMPARE(store.saveFailure(), noSpace);
    QCOMPARE(store.unopenedData(), UnopenedData::None);
    QVERIFY(log.anyLineContains(QStringLiteral("Storage key: the key file could not be written: ") +
                                noSpace));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList({QStringLiteral("filler"), QStringLiteral("window.json")}));
}

// The disk fills up while the application runs: the sign-in's save is
// reported as failed, and the window tells once, not at every failed save.
void TestFullDisk::applicationSaysOnceThatChangesAreNotSaved()
{
    AppWindow app;
    QVERIFY(app.isOpen());
    QVERIFY(!Toast::instance()->shown());
    const QString accountFile = openedStore()->containerPath(QStringLiteral("default"));
    QVERIFY(QCoro::waitFor(LocaleApi().saveUser(someUser())));
    const QByteArray saved = contents(accountFile);

    DiskFiller filler(app.dataFolder().path());
    QVERIFY(filler.isFull());
    LogCapture log;
    QVERIFY(!QCoro::waitFor(LocaleApi().saveUser(someUser())));
    QVERIFY(log.anyLineContains(QStringLiteral("Error save User: ") + noSpace));
    QCOMPARE(contents(accountFile), saved);

    QTRY_VERIFY(Toast::instance()->shown());
    QCOMPARE(app.find(QStringLiteral("toastTitle"))->property("text"),
             u"Changes could not be saved"_qs);
    QVERIFY(
        app.find(QStringLiteral("toastMessage"))->property("text").toString().contains(noSpace));
    Toast::instance()->hide();
    QCOMPARE(QCoro::waitFor(failureOf(favoritesLocale().write("alice-fav-lives", "[]"))), noSpace);
    QCoreApplication::processEvents();
    QVERIFY(!Toast::instance()->shown());
    QVERIFY(app.qmlWarnings().isEmpty());
}

// Mounts the small disk before any thread exists: a mount namespace joined
// later would hold only the thread that joined it, not the store's workers.
int main(int argc, char *argv[])
{
    char mountPoint[] = "/tmp/lumaro-full-disk-XXXXXX";
    if (!mkdtemp(mountPoint)) {
        std::perror("mkdtemp");
        return 1;
    }
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) ||
        mount("tmpfs", mountPoint, "tmpfs", 0, "size=1m,mode=0700") != 0) {
        std::perror("a small tmpfs in a mount namespace of its own");
        rmdir(mountPoint);
        return 77;
    }
    setenv("TMPDIR", mountPoint, 1);
    int status = 0;
    {
        QGuiApplication application(argc, argv);
        TestFullDisk test;
        status = QTest::qExec(&test, argc, argv);
    }
    umount(mountPoint);
    rmdir(mountPoint);
    return status;
}

#include "test_full_disk.moc"
