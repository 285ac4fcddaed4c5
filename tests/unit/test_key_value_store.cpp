/*
 * Writes to containers of the store, closes it, and checks what a new store on the same folder
 * makes of the files. Opening and saving are coroutines: a test either waits for them or leaves
 * them pending on purpose. Most tests first close a store, then change its container file or key
 * file on disk, and look at what the next one reads, logs, keeps and refuses to save. The order
 * matters there, since closing is what finishes pending saves. Each test works in a data folder of
 * its own.
 */
#include "repository/locale/key_value_store.h"
#include "repository/locale/sealed_file.h"
#include "repository/locale/storage_keys.h"
#include "support/data_folder.h"
#include "support/log_capture.h"
#include "support/storage_failure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <memory>

namespace {

using Json = StoredValue;

// The store is owned here, while the container is a plain pointer got from it. The tests no longer
// use that pointer once the store is reset.
struct OpenedStore
{
    std::unique_ptr<KeyValueStore> store;
    KeyValueContainer *container = nullptr;
};

// Blocks until the container is open, with the event loop running meanwhile, so the tests can read
// as plain steps.
OpenedStore openStore(const QString &folder, const QString &name = QStringLiteral("favorites"))
{
    OpenedStore opened{std::make_unique<KeyValueStore>(folder), nullptr};
    opened.container = QCoro::waitFor(opened.store->open(name));
    return opened;
}

// The stored value as JSON text; "<none>" when the key holds nothing.
QString dumped(const std::shared_ptr<const Json> &value)
{
    return value ? QString::fromStdString(value->dump()) : QStringLiteral("<none>");
}

// A file that is missing or cannot be opened gives the same empty result as an empty one.
QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file is closed on return, so the bytes are on disk before a store opens it.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QStringList movedAside(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("*.damaged-*")}, QDir::Files);
}

// For a file that belongs to the current user Qt reports the user bits next to the owner bits, so
// both are expected. A folder needs the execute bit too, or it could not be entered.
QFile::Permissions ownerOnly(bool folder)
{
    QFile::Permissions permissions =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
    if (folder)
        permissions |= QFile::ExeOwner | QFile::ExeUser;
    return permissions;
}

} // namespace

class TestKeyValueStore : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void readsSeeChangesAtOnce();
    void valuesRoundTrip();
    void latestChangeWins();
    void pendingChangesSavedOnClose();
    void overlappingOpensShareOneKey();
    void filesAreSealedAndPrivate();
    void existingFolderKeepsItsMode();
    void damagedContainerMovedAside_data();
    void damagedContainerMovedAside();
    void keyUnavailableLeavesFileAlone_data();
    void keyUnavailableLeavesFileAlone();
    void unreadableFileLeftInPlace_data();
    void unreadableFileLeftInPlace();
    void refusedSaveIsReported();
    void startAfreshSavesAgain_data();
    void startAfreshSavesAgain();

private:
    std::unique_ptr<TemporaryDataFolder> m_folder;
};

void TestKeyValueStore::init()
{
    // Runs before each test function and each data row. The folder of the one before is released
    // when the new one takes its place.
    m_folder = std::make_unique<TemporaryDataFolder>();
}

void TestKeyValueStore::readsSeeChangesAtOnce()
{
    auto [store, container] = openStore(m_folder->path());
    QVERIFY(container->isSaved());
    QCOMPARE(store->unopenedData(), UnopenedData::None);
    QVERIFY(!container->read("user"));

    // None of the three changes is waited for yet: a read has to show each one at once, before it
    // reaches the disk.
    auto written = container->write("user", Json{{"name", "first"}});
    QCOMPARE(dumped(container->read("user")), R"({"name":"first"})");
    auto removed = container->remove("user");
    QVERIFY(!container->read("user"));
    auto rewritten = container->write("user", Json{{"name", "second"}});
    QCOMPARE(dumped(container->read("user")), R"({"name":"second"})");

    QCoro::waitFor(written);
    QCoro::waitFor(removed);
    QCoro::waitFor(rewritten);
    // Closed before the folder is opened again, so the next line reads the file and not this
    // store's memory.
    store.reset();
    QCOMPARE(dumped(openStore(m_folder->path()).container->read("user")), R"({"name":"second"})");
}

void TestKeyValueStore::valuesRoundTrip()
{
    // The values cover an object with both 7 and 7.0, a string that merely contains JSON and must
    // come back as a string, a number, and letters beyond ASCII.
    const Json values[] = {
        Json::parse(R"({"b": 1, "a": [7, 7.0, -1.5e-7, "x"], "n": null})"),
        Json("[{\"streamId\": \"12\"}, {\"streamId\": \"13\"}]"),
        Json(42),
        Json(u8"K\u00f6ln \u2013 \U0001F4FA"),
    };
    {
        // The inner scope closes the first store, so the values below come from the disk.
        auto [store, container] = openStore(m_folder->path());
        for (std::size_t i = 0; i < std::size(values); ++i)
            QCoro::waitFor(container->write("key" + std::to_string(i), values[i]));
    }
    auto [store, container] = openStore(m_folder->path());
    for (std::size_t i = 0; i < std::size(values); ++i)
        QCOMPARE(dumped(container->read("key" + std::to_string(i))),
                 QString::fromStdString(values[i].dump()));
    QVERIFY(!container->read("key9"));
}

void TestKeyValueStore::latestChangeWins()
{
    auto [store, container] = openStore(m_folder->path());
    std::vector<QCoro::Task<void>> writes;
    // Starts 200 writes without waiting. Odd numbers go to "odd" and even ones to "even", so the
    // last values are 199 and 200, and no earlier save may land on top of them.
    for (int i = 1; i <= 200; ++i)
        writes.push_back(container->write(i % 2 ? "odd" : "even", Json(i)));
    for (auto &write : writes)
        QCoro::waitFor(write);
    store.reset();
    auto reopened = openStore(m_folder->path());
    QCOMPARE(dumped(reopened.container->read("odd")), "199");
    QCOMPARE(dumped(reopened.container->read("even")), "200");
}

void TestKeyValueStore::pendingChangesSavedOnClose()
{
    {
        auto [store, container] = openStore(m_folder->path());
        // Nobody waits for these two writes. The tasks are dropped at the end of the scope just
        // before the store is, which still has to save the newer value.
        auto first = container->write("a", Json(1));
        auto second = container->write("a", Json(2));
    }
    QCOMPARE(dumped(openStore(m_folder->path()).container->read("a")), "2");
}

void TestKeyValueStore::overlappingOpensShareOneKey()
{
    {
        LogCapture log;
        KeyValueStore store(m_folder->path());
        // The second open starts before the first is waited for, and both need the key. The single
        // log line shows that it was settled once for the two.
        auto opening = store.open("default");
        auto openingFavorites = store.open("favorites");
        auto *container = QCoro::waitFor(opening);
        auto *favorites = QCoro::waitFor(openingFavorites);
        QCoro::waitFor(container->write("a", Json(1)));
        QCoro::waitFor(favorites->write("b", Json(2)));
        QCOMPARE(log.lines(), QStringList{"Storage key: key file"});
    }
    // A second run finds the key file the first one left. Both containers must open with it, again
    // with one log line.
    LogCapture log;
    KeyValueStore store(m_folder->path());
    QCOMPARE(dumped(QCoro::waitFor(store.open("default"))->read("a")), "1");
    QCOMPARE(dumped(QCoro::waitFor(store.open("favorites"))->read("b")), "2");
    QCOMPARE(log.lines(), QStringList{"Storage key: key file"});
}

void TestKeyValueStore::filesAreSealedAndPrivate()
{
    // Neither "inner" nor "most" exists yet, so the store has to create the whole path.
    const QString nested = m_folder->path() + QStringLiteral("/inner/most");
    auto [store, container] = openStore(nested);
    // The name "alice" is in the key as well as in the value, so the search below also covers the
    // names of entries.
    QCoro::waitFor(container->write("alice-watch-movies",
                                    Json("[{\"stream\": \"http://tv.test:8080/movie/alice/"
                                         "pa55word/1.mp4\"}]")));

    // Every level of the path is checked, not just the last one.
    for (const QString &folder : {m_folder->path(), m_folder->path() + "/inner", nested})
        QCOMPARE(QFileInfo(folder).permissions(), ownerOnly(true));
    const QStringList files = QDir(nested).entryList(QDir::Files);
    // The exact list also shows that saving leaves no temporary file behind.
    QCOMPARE(files, QStringList({"favorites.store", "storage.key"}));
    for (const QString &name : files) {
        const QString path = nested + '/' + name;
        QCOMPARE(QFileInfo(path).permissions(), ownerOnly(false));
        const QByteArray bytes = contentsOf(path);
        for (const char *clear : {"alice", "pa55word", "tv.test", "stream"})
            QVERIFY2(!bytes.contains(clear), qPrintable(name + " holds " + clear));
    }
}

void TestKeyValueStore::existingFolderKeepsItsMode()
{
    QVERIFY(QDir().mkpath(m_folder->path()));
    // Mode 0755: others may read and enter the folder. A folder that was there before keeps what
    // its owner set, unlike one the store creates.
    const auto shared = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser |
                        QFile::WriteUser | QFile::ExeUser | QFile::ReadGroup | QFile::ExeGroup |
                        QFile::ReadOther | QFile::ExeOther;
    QVERIFY(QFile::setPermissions(m_folder->path(), shared));
    auto [store, container] = openStore(m_folder->path());
    QCoro::waitFor(container->write("a", Json(1)));
    QCOMPARE(QFileInfo(m_folder->path()).permissions(), shared);
}

void TestKeyValueStore::damagedContainerMovedAside_data()
{
    // The word in each row picks the branch that damages the file in the test below.
    QTest::addColumn<QString>("damage");
    QTest::newRow("not a container file") << "garbage";
    QTest::newRow("truncated") << "truncate";
    QTest::newRow("changed byte") << "flip";
    QTest::newRow("another container's file") << "swap";
    QTest::newRow("sealed text that is not JSON") << "not json";
}

void TestKeyValueStore::damagedContainerMovedAside()
{
    QFETCH(QString, damage);
    const QString path = m_folder->file("favorites.store");
    {
        // The scope closes the store before its files are touched; a later save would otherwise
        // undo the damage.
        auto [store, container] = openStore(m_folder->path());
        QCoro::waitFor(container->write("a", Json("kept aside")));
        // Gives the default container a file of its own, sealed with the same key, to be put in
        // the place of this one.
        if (damage == "swap") {
            auto other = QCoro::waitFor(store->open("default"));
            QCoro::waitFor(other->write("b", Json("from the default container")));
        }
    }
    // Each branch spoils the bytes in its own way. The flip changes the lowest bit of the middle
    // byte: in a file of 100 bytes, that of byte 50.
    QByteArray bytes = contentsOf(path);
    if (damage == "garbage")
        bytes = "{\"a\": \"not sealed\"}";
    else if (damage == "truncate")
        bytes.chop(1);
    else if (damage == "flip")
        bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x01);
    else if (damage == "swap")
        bytes = contentsOf(m_folder->file("default.store"));
    else if (damage == "not json") {
        // Sealed with the real key and the right container name, so the file unseals and only the
        // cut-off JSON inside is wrong.
        const auto key = StorageKey::fromBytes(contentsOf(m_folder->file("storage.key")));
        QVERIFY(key);
        bytes = seal("{\"a\": ", *key, "favorites");
    }
    writeFile(path, bytes);

    LogCapture log;
    auto [store, container] = openStore(m_folder->path());
    // The container opens empty and can save again, because the damaged file has been moved out of
    // the way.
    QVERIFY(!container->read("a"));
    QVERIFY(container->isSaved());
    QCOMPARE(store->unopenedData(), UnopenedData::SetAside);
    QCOMPARE(log.lines().size(), 2); // which key, then the damage
    QVERIFY(log.lines().at(1).startsWith("Storage container \"favorites\" is damaged"));
    const QStringList aside = movedAside(m_folder->path());
    QCOMPARE(aside.size(), 1);
    // The log names the file that was set aside, so that it can be found; its bytes must be
    // exactly the damaged ones.
    QVERIFY(log.lines().at(1).contains(aside.first()));
    QCOMPARE(contentsOf(m_folder->file(aside.first())), bytes);

    QCoro::waitFor(container->write("a", Json("fresh")));
    store.reset();
    QCOMPARE(dumped(openStore(m_folder->path()).container->read("a")), R"("fresh")");
}

void TestKeyValueStore::keyUnavailableLeavesFileAlone_data()
{
    QTest::addColumn<bool>("otherKeyFile");
    QTest::newRow("key gone") << false;
    QTest::newRow("another key in its place") << true;
}

void TestKeyValueStore::keyUnavailableLeavesFileAlone()
{
    QFETCH(bool, otherKeyFile);
    const QString path = m_folder->file("favorites.store");
    const QString keyFile = m_folder->file("storage.key");
    {
        auto [store, container] = openStore(m_folder->path());
        QCoro::waitFor(container->write("a", Json("sealed by the first key")));
    }
    // Kept to show at the end that nothing wrote over the file.
    const QByteArray sealed = contentsOf(path);
    QVERIFY(QFile::remove(keyFile));
    if (otherKeyFile)
        writeFile(keyFile, StorageKey::generate().bytes());

    LogCapture log;
    auto [store, container] = openStore(m_folder->path());
    QVERIFY(!container->read("a"));
    // Unlike damage, a missing key may come back. The file stays in place, and the container must
    // not save over it.
    QVERIFY(!container->isSaved());
    QCOMPARE(store->unopenedData(), UnopenedData::KeptInPlace);
    QVERIFY(log.anyLineContains("Storage container \"favorites\": the key that sealed it is "
                                "unavailable"));
    // No new key while a file sealed by another one exists.
    QCOMPARE(QFile::exists(keyFile), otherKeyFile);

    // Changes live in memory for this run; saving them is refused.
    auto write = container->write("a", Json("memory only"));
    QCOMPARE(dumped(container->read("a")), R"("memory only")");
    // The write takes effect in memory, yet its task has to end in a failure, so the caller learns
    // that nothing was saved.
    QVERIFY(!QCoro::waitFor(failureOf(std::move(write))).isEmpty());
    auto other = QCoro::waitFor(store->open("default"));
    // The default container has no file yet. With another key in place it can be saved under that
    // one; with no key file none is made, so it cannot be saved either.
    QVERIFY(other->isSaved() == otherKeyFile);
    store.reset();
    // Compared after the store is closed, so that a save made on closing would show up too.
    QCOMPARE(contentsOf(path), sealed);
    QVERIFY(movedAside(m_folder->path()).isEmpty());
}

void TestKeyValueStore::unreadableFileLeftInPlace_data()
{
    QTest::addColumn<QString>("unreadable");
    QTest::addColumn<QString>("logged");
    QTest::newRow("container file") << "favorites.store"
                                    << "Storage container \"favorites\": its file cannot be read";
    QTest::newRow("key file") << "storage.key"
                              << "Storage key: the key file cannot be read";
}

// A file that cannot be read says nothing about its contents: it stays where
// it is, and nothing saved over it. (A folder in the file's place: reading
// fails even for root.)
void TestKeyValueStore::unreadableFileLeftInPlace()
{
    QFETCH(QString, unreadable);
    QFETCH(QString, logged);
    {
        auto [store, container] = openStore(m_folder->path());
        QCoro::waitFor(container->write("a", Json("sealed")));
    }
    // Read before the swap below, which in one of the rows removes this very file.
    const QByteArray sealed = contentsOf(m_folder->file("favorites.store"));
    // A folder of the same name takes the file's place.
    QVERIFY(QFile::remove(m_folder->file(unreadable)));
    QVERIFY(QDir().mkdir(m_folder->file(unreadable)));

    LogCapture log;
    auto [store, container] = openStore(m_folder->path());
    QVERIFY(!container->read("a"));
    QVERIFY(!container->isSaved());
    QCOMPARE(store->unopenedData(), UnopenedData::KeptInPlace);
    QVERIFY(log.anyLineContains(logged));
    auto write = container->write("a", Json("memory only"));
    QVERIFY(!QCoro::waitFor(failureOf(std::move(write))).isEmpty());
    // The other container saves unless the key itself could not be read.
    auto *other = QCoro::waitFor(store->open("default"));
    QCOMPARE(other->isSaved(), unreadable != "storage.key");
    store.reset();

    // Still a folder: the store neither replaced it nor moved it aside.
    QVERIFY(QFileInfo(m_folder->file(unreadable)).isDir());
    QVERIFY(movedAside(m_folder->path()).isEmpty());
    // Only in the key row is the container file still a file that can be compared.
    if (unreadable == "storage.key")
        QCOMPARE(contentsOf(m_folder->file("favorites.store")), sealed);
}

void TestKeyValueStore::refusedSaveIsReported()
{
    auto [store, container] = openStore(m_folder->path());
    // A folder where the file belongs: the replace fails even for root.
    QVERIFY(QDir().mkpath(m_folder->file("favorites.store")));
    // The save fails, but the value stays readable in memory.
    auto write = container->write("a", Json(1));
    QVERIFY(!QCoro::waitFor(failureOf(std::move(write))).isEmpty());
    QCOMPARE(dumped(container->read("a")), "1");
    QVERIFY(QDir().rmdir(m_folder->file("favorites.store")));
    // With the way clear, saving "b" also writes the "a" that was refused before: a save covers
    // what the container holds, not just the latest change.
    QCoro::waitFor(container->write("b", Json(2)));
    store.reset();
    auto reopened = openStore(m_folder->path());
    QCOMPARE(dumped(reopened.container->read("a")), "1");
}

void TestKeyValueStore::startAfreshSavesAgain_data()
{
    // Empty bytes stand for no key file at all, and "<folder>" is a marker for a folder in its
    // place; other bytes are written as the file. The second column tells whether the key file
    // should survive starting afresh.
    QTest::addColumn<QByteArray>("keyFile");
    QTest::addColumn<bool>("keyFileKept");
    QTest::newRow("missing") << QByteArray() << false;
    QTest::newRow("short") << QByteArray("0123456789") << false;
    // A whole key, only not the one that sealed the data, so the store can go on with it.
    QTest::newRow("another key") << StorageKey::generate().bytes() << true;
    QTest::newRow("unreadable") << QByteArray("<folder>") << false;
}

// The key that sealed the stored data is out of reach for good (the key file
// lost, cut short or replaced, no keyring): starting afresh keeps the sealed
// file aside, byte for byte, and saves again, what was changed before among
// it, so that the next start opens it.
void TestKeyValueStore::startAfreshSavesAgain()
{
    QFETCH(QByteArray, keyFile);
    QFETCH(bool, keyFileKept);
    const QString keyPath = m_folder->file("storage.key");
    {
        auto [store, container] = openStore(m_folder->path());
        QCoro::waitFor(container->write("a", Json("sealed by the lost key")));
    }
    const QByteArray sealed = contentsOf(m_folder->file("favorites.store"));
    QVERIFY(QFile::remove(keyPath));
    if (keyFile == "<folder>")
        QVERIFY(QDir().mkdir(keyPath));
    else if (!keyFile.isEmpty())
        writeFile(keyPath, keyFile);

    {
        auto [store, container] = openStore(m_folder->path());
        // All four rows begin the same way: the sealed data is there but cannot be opened, and
        // saving is refused.
        QCOMPARE(store->unopenedData(), UnopenedData::KeptInPlace);
        auto memoryOnly = container->write("b", Json("changed before"));
        QVERIFY(!QCoro::waitFor(failureOf(std::move(memoryOnly))).isEmpty());

        // An empty text means success. The container opened earlier stays in use and can be saved
        // from here on.
        QCOMPARE(store->startAfresh(), QString());
        QVERIFY(container->isSaved());
        QCOMPARE(store->unopenedData(), UnopenedData::None);
        // "b" is not written again: the next start has to find it although its own save failed.
        QCoro::waitFor(container->write("c", Json("changed after")));
    }
    const QDir folder(m_folder->path());
    const QStringList aside = folder.entryList({"favorites.store.unopened-*"}, QDir::Files);
    QCOMPARE(aside.size(), 1);
    QCOMPARE(contentsOf(folder.filePath(aside.first())), sealed);
    // Whatever was there before, a key file of full size exists afterwards.
    QCOMPARE(contentsOf(keyPath).size(), qsizetype(StorageKey::size));
    // The bytes are the same only in the row with another whole key; elsewhere a new key was made.
    QCOMPARE(contentsOf(keyPath) == keyFile, keyFileKept);
    // A key file that was kept or never there leaves nothing aside. The short one and the folder
    // are each moved aside, which is why folders are listed too.
    QCOMPARE(folder.entryList({"storage.key.unused-*"}, QDir::Files | QDir::Dirs).size(),
             keyFileKept || keyFile.isEmpty() ? 0 : 1);

    auto [store, container] = openStore(m_folder->path());
    QCOMPARE(store->unopenedData(), UnopenedData::None);
    // What the lost key sealed is not brought back; it remains only in the file set aside.
    QVERIFY(!container->read("a"));
    QCOMPARE(dumped(container->read("b")), R"("changed before")");
    QCOMPARE(dumped(container->read("c")), R"("changed after")");
}

// The coroutines need an event loop, so there is an application object, but one without a GUI.
QTEST_GUILESS_MAIN(TestKeyValueStore)
#include "test_key_value_store.moc"
