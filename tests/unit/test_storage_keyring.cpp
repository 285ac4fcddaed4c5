// The system keyring path of the storage key. Runs only under
// run_with_keyring.sh, which gives it a private session bus and an unlocked
// keyring in a temporary home, then runs it again with the bus gone: it never
// touches the user's own keyring or data.

#include "repository/locale/key_value_store.h"
#include "support/log_capture.h"

#include <QFile>
#include <QTest>

class TestStorageKeyring : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void keyKeptInKeyring();
    void keyringGoneLeavesFilesAlone();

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
    QVERIFY(!QFile::exists(m_folder + "/storage.key"));
    LogCapture log;
    KeyValueStore store(m_folder);
    KeyValueContainer *container = QCoro::waitFor(store.open("favorites"));
    QCOMPARE(log.lines(), QStringList{"Storage key: system keyring"});
    QCOMPARE(container->read("a")->get<std::string>(), "sealed under the keyring's key");
}

void TestStorageKeyring::keyringGoneLeavesFilesAlone()
{
    if (m_phase != "no keyring")
        QSKIP("phase without a keyring only");
    QFile file(m_folder + "/favorites.store");
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray sealed = file.readAll();
    file.close();
    {
        LogCapture log;
        KeyValueStore store(m_folder);
        KeyValueContainer *container = QCoro::waitFor(store.open("favorites"));
        QVERIFY(!container->read("a"));
        QVERIFY(!container->isSaved());
        QVERIFY(log.anyLineContains("Storage key: unavailable"));
        auto write = container->write("a", StoredValue("memory only"));
    }
    QVERIFY(!QFile::exists(m_folder + "/storage.key"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), sealed);
}

QTEST_GUILESS_MAIN(TestStorageKeyring)
#include "test_storage_keyring.moc"
