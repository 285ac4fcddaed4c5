// The system keyring path of the storage key. Runs only under
// run_with_keyring.sh, which gives it a private session bus and an unlocked
// keyring in a temporary home, then runs it again with the bus gone, then with
// a keyring that was never set up: it never touches the user's own keyring or
// data.

#include "repository/locale/key_value_store.h"
#include "support/log_capture.h"

#include <QCoroSignal>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <qt6keychain/keychain.h>

namespace {

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QDBusInterface secretService()
{
    return {QStringLiteral("org.freedesktop.secrets"), QStringLiteral("/org/freedesktop/secrets"),
            QStringLiteral("org.freedesktop.Secret.Service")};
}

// Removes the store's key from the keyring, as a new login keyring or a
// clean-up by the user would.
QCoro::Task<QKeychain::Error> deleteKeyringEntry()
{
    QKeychain::DeletePasswordJob job(QStringLiteral("Lumaro"));
    job.setAutoDelete(false);
    job.setKey(QStringLiteral("storage-key"));
    job.start();
    auto finishing = qCoro(&job, &QKeychain::Job::finished);
    co_await finishing;
    co_return job.error();
}

// Locks every collection of the Secret Service.
bool lockKeyring()
{
    QDBusInterface service = secretService();
    const auto collections = service.property("Collections").value<QList<QDBusObjectPath>>();
    const QDBusMessage locked =
        service.call(QStringLiteral("Lock"), QVariant::fromValue(collections));
    return !collections.isEmpty() && locked.type() == QDBusMessage::ReplyMessage;
}

// The collections of the Secret Service and its default one ("/" when none).
QStringList keyringCollections()
{
    QDBusInterface service = secretService();
    QStringList paths;
    for (const QDBusObjectPath &path :
         service.property("Collections").value<QList<QDBusObjectPath>>())
        paths << path.path();
    const QDBusReply<QDBusObjectPath> alias =
        service.call(QStringLiteral("ReadAlias"), QStringLiteral("default"));
    paths << QStringLiteral("default: ") + (alias.isValid() ? alias.value().path() : "no answer");
    return paths;
}

// Opens the folder afresh: the keyring's key alone opens what was saved.
void opensWithKeyringKey(const QString &folder, const std::string &saved)
{
    QVERIFY(!QFile::exists(folder + "/storage.key"));
    LogCapture log;
    KeyValueStore store(folder);
    KeyValueContainer *container = QCoro::waitFor(store.open("favorites"));
    QCOMPARE(log.lines(), QStringList{"Storage key: system keyring"});
    QCOMPARE(container->read("a")->get<std::string>(), saved);
    QCOMPARE(store.unopenedData(), UnopenedData::None);
}

// Opens the folder while its key is out of reach: the container lives in
// memory, and neither its file nor the keys change.
void opensInMemoryOnly(const QString &folder)
{
    const QString path = folder + "/favorites.store";
    const QByteArray sealed = contentsOf(path);
    QVERIFY(!sealed.isEmpty());
    {
        LogCapture log;
        KeyValueStore store(folder);
        KeyValueContainer *container = QCoro::waitFor(store.open("favorites"));
        QVERIFY(!container->read("a"));
        QVERIFY(!container->isSaved());
        QCOMPARE(store.unopenedData(), UnopenedData::KeptInPlace);
        QVERIFY(log.anyLineContains("Storage key: unavailable"));
        auto write = container->write("a", StoredValue("memory only"));
    }
    QCOMPARE(contentsOf(path), sealed);
    QVERIFY(!QFile::exists(folder + "/storage.key"));
}

} // namespace

class TestStorageKeyring : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void keyKeptInKeyring();
    void keyGoneFromKeyringSetsFilesAside();
    void lockedKeyringLeavesFilesAlone();
    void keyringGoneLeavesFilesAlone();
    void keyringNotSetUpTakesKeyFile();
    void keyringNotSetUpLeavesFilesAlone();

private:
    QString m_phase;
    QString m_folder;
};

void TestStorageKeyring::initTestCase()
{
    m_phase = qEnvironmentVariable("LUMARO_KEYRING_PHASE");
    m_folder = qEnvironmentVariable("LUMARO_DATA_DIR");
    if (m_phase.isEmpty() || m_folder.isEmpty())
        QSKIP("runs under run_with_keyring.sh only");
}

void TestStorageKeyring::keyKeptInKeyring()
{
    if (m_phase != "keyring")
        QSKIP("keyring phase only");
    {
        LogCapture log;
        KeyValueStore store(m_folder);
        KeyValueContainer *container = QCoro::waitFor(store.open("favorites"));
        QCOMPARE(log.lines(), QStringList{"Storage key: system keyring"});
        QCoro::waitFor(container->write("a", StoredValue("sealed under the keyring's key")));
    }
    opensWithKeyringKey(m_folder, "sealed under the keyring's key");
}

// The keyring answers that it has no such key while files sealed by it exist:
// they can never be opened again, so they are set aside, a new key is made and
// saving goes on.
void TestStorageKeyring::keyGoneFromKeyringSetsFilesAside()
{
    if (m_phase != "keyring")
        QSKIP("keyring phase only");
    const QString path = m_folder + "/favorites.store";
    const QByteArray sealed = contentsOf(path);
    QVERIFY(!sealed.isEmpty());
    QCOMPARE(QCoro::waitFor(deleteKeyringEntry()), QKeychain::NoError);
    {
        LogCapture log;
        KeyValueStore store(m_folder);
        KeyValueContainer *container = QCoro::waitFor(store.open("favorites"));
        QVERIFY(!container->read("a"));
        QVERIFY(container->isSaved());
        QCOMPARE(store.unopenedData(), UnopenedData::SetAside);
        QVERIFY(log.anyLineContains("Storage key: the key of the stored data is gone"));
        QVERIFY(log.anyLineContains("Storage container \"favorites\" is damaged (its file was "
                                    "sealed by a key that is gone)"));
        const QStringList aside = QDir(m_folder).entryList({"favorites.store.damaged-*"});
        QCOMPARE(aside.size(), 1);
        QCOMPARE(contentsOf(m_folder + '/' + aside.first()), sealed);
        QCoro::waitFor(container->write("a", StoredValue("sealed under the new key")));
    }
    opensWithKeyringKey(m_folder, "sealed under the new key");
}

// A locked keyring is not a lost key: whatever its lookup answers, the files
// stay as they are and no key is made.
void TestStorageKeyring::lockedKeyringLeavesFilesAlone()
{
    if (m_phase != "keyring")
        QSKIP("keyring phase only");
    QVERIFY(lockKeyring());
    opensInMemoryOnly(m_folder);
    QCOMPARE(QDir(m_folder).entryList({"favorites.store.damaged-*"}).size(), 1);
}

void TestStorageKeyring::keyringGoneLeavesFilesAlone()
{
    if (m_phase != "no keyring")
        QSKIP("phase without a keyring only");
    opensInMemoryOnly(m_folder);
}

// The keyring service runs but has no default collection: a write would ask the
// user to create one, so the key goes to the key file without a word to the
// keyring.
void TestStorageKeyring::keyringNotSetUpTakesKeyFile()
{
    if (m_phase != "no default keyring")
        QSKIP("phase with a keyring that was never set up only");
    const QStringList collections = keyringCollections();
    QVERIFY(collections.contains("default: /"));
    QTemporaryDir data;
    const QString folder = data.path() + "/data";
    {
        LogCapture log;
        KeyValueStore store(folder);
        KeyValueContainer *container = QCoro::waitFor(store.open("favorites"));
        QCOMPARE(log.lines(), QStringList{"Storage key: key file"});
        QCOMPARE(QFile::permissions(folder + "/storage.key"),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
        QCoro::waitFor(container->write("a", StoredValue("sealed under the file's key")));
    }
    QCOMPARE(keyringCollections(), collections);
    LogCapture log;
    KeyValueStore store(folder);
    KeyValueContainer *container = QCoro::waitFor(store.open("favorites"));
    QCOMPARE(log.lines(), QStringList{"Storage key: key file"});
    QCOMPARE(container->read("a")->get<std::string>(), "sealed under the file's key");
    QCOMPARE(store.unopenedData(), UnopenedData::None);
}

// Files sealed by the keyring's key, and the keyring has no default collection
// (a new home, say): only that keyring could hold the key, so it is out of
// reach rather than gone.
void TestStorageKeyring::keyringNotSetUpLeavesFilesAlone()
{
    if (m_phase != "no default keyring")
        QSKIP("phase with a keyring that was never set up only");
    const QStringList collections = keyringCollections();
    opensInMemoryOnly(m_folder);
    QCOMPARE(QDir(m_folder).entryList({"favorites.store.damaged-*"}).size(), 1);
    QCOMPARE(keyringCollections(), collections);
}

QTEST_GUILESS_MAIN(TestStorageKeyring)
#include "test_storage_keyring.moc"
