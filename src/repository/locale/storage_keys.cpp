#include "repository/locale/storage_keys.h"

#include "helpers/log.h"
#include "repository/locale/private_files.h"

#include <QCoroSignal>
#include <QFile>
#include <qt6keychain/keychain.h>

#include <memory>

namespace {

const QString keyringService = QStringLiteral("Lumaro");
const QString keyringEntry = QStringLiteral("storage-key");

struct KeyringAnswer
{
    bool answered = false; // false when no keyring could be reached (or it stayed locked)
    std::optional<StorageKey> key;
};

QCoro::Task<KeyringAnswer> readKeyring()
{
    auto job = std::make_unique<QKeychain::ReadPasswordJob>(keyringService);
    job->setAutoDelete(false);
    job->setKey(keyringEntry);
    job->start();
    co_await qCoro(job.get(), &QKeychain::Job::finished);
    if (job->error() == QKeychain::NoError)
        co_return KeyringAnswer{true, StorageKey::fromBytes(job->binaryData())};
    co_return KeyringAnswer{job->error() == QKeychain::EntryNotFound, std::nullopt};
}

QCoro::Task<bool> writeKeyring(QByteArray key)
{
    auto job = std::make_unique<QKeychain::WritePasswordJob>(keyringService);
    job->setAutoDelete(false);
    job->setKey(keyringEntry);
    job->setBinaryData(key);
    job->start();
    co_await qCoro(job.get(), &QKeychain::Job::finished);
    co_return job->error() == QKeychain::NoError;
}

std::optional<StorageKey> readKeyFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return StorageKey::fromBytes(file.read(StorageKey::size + 1));
}

} // namespace

const StorageKey *StorageKeys::find(const KeyId &id) const
{
    for (const StorageKey &key : known)
        if (key.id() == id)
            return &key;
    return nullptr;
}

QString keyFilePath(const QString &folder)
{
    return folder + QStringLiteral("/storage.key");
}

QCoro::Task<StorageKeys> loadStorageKeys(QString folder, std::vector<KeyId> keyIdsInUse)
{
    StorageKeys keys;
    QCoro::Task<KeyringAnswer> reading = readKeyring();
    const KeyringAnswer keyring = co_await reading;
    const std::optional<StorageKey> fileKey = readKeyFile(keyFilePath(folder));
    if (keyring.key) {
        keys.known.push_back(*keyring.key);
        keys.sealing = keyring.key;
        writeLog(QStringLiteral("Storage key: system keyring"));
    }
    if (fileKey) {
        keys.known.push_back(*fileKey);
        if (!keys.sealing) {
            keys.sealing = fileKey;
            writeLog(QStringLiteral("Storage key: key file"));
        }
    }
    if (keys.sealing)
        co_return keys;

    if (!keyIdsInUse.empty()) {
        writeLog(QStringLiteral("Storage key: unavailable; the stored data stays untouched"));
        co_return keys;
    }
    const StorageKey key = StorageKey::generate();
    bool inKeyring = false;
    if (keyring.answered) {
        QCoro::Task<bool> writing = writeKeyring(key.bytes());
        inKeyring = co_await writing;
    }
    if (inKeyring) {
        writeLog(QStringLiteral("Storage key: system keyring"));
    } else {
        const QString error = writePrivateFile(keyFilePath(folder), key.bytes());
        if (!error.isEmpty()) {
            writeLog(QStringLiteral("Storage key: the key file could not be written: ") + error);
            co_return keys;
        }
        writeLog(QStringLiteral("Storage key: key file"));
    }
    keys.known.push_back(key);
    keys.sealing = key;
    co_return keys;
}
