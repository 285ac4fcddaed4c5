#include "repository/locale/storage_keys.h"

#include "helpers/log.h"
#include "repository/locale/private_files.h"

#include <QCoroDBusPendingReply>
#include <QCoroSignal>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingReply>
#include <QFile>
#include <qt6keychain/keychain.h>

#include <memory>

namespace {

const QString keyringService = QStringLiteral("Lumaro");
const QString keyringEntry = QStringLiteral("storage-key");

// How long the Secret Service may take to say whether a keyring is set up,
// starting on demand included: one that does not answer must not hold start-up.
constexpr int keyringSetUpTimeoutMs = 3000;

struct KeyringAnswer
{
    // False when no keyring is set up or could be reached, or it stayed locked.
    bool answered = false;
    std::optional<StorageKey> key;
};

QDBusMessage secretServiceCall(const QString &method)
{
    return QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.secrets"),
                                          QStringLiteral("/org/freedesktop/secrets"),
                                          QStringLiteral("org.freedesktop.Secret.Service"), method);
}

// Whether the desktop has a keyring set up: the Secret Service's "default"
// alias names a collection ("/" when none). Without one, a keyring write makes
// the service ask the user to create a keyring, and start-up waits behind it.
QCoro::Task<bool> keyringSetUp()
{
    QDBusMessage readAlias = secretServiceCall(QStringLiteral("ReadAlias"));
    readAlias << QStringLiteral("default");
    QDBusPendingReply<QDBusObjectPath> reply =
        QDBusConnection::sessionBus().asyncCall(readAlias, keyringSetUpTimeoutMs);
    co_await reply;
    co_return reply.isValid() && reply.value().path() != QLatin1String("/");
}

// Whether the Secret Service holds an entry of ours that it would not give
// out: a lookup whose unlock prompt was dismissed reads as "no such entry",
// and that must not pass for a key that is gone. False when no Secret Service
// answers (another keyring then had the last word).
QCoro::Task<bool> keyringEntryLocked()
{
    using Attributes = QMap<QString, QString>;
    using Paths = QList<QDBusObjectPath>;
    qDBusRegisterMetaType<Attributes>();
    QDBusMessage search = secretServiceCall(QStringLiteral("SearchItems"));
    // The attributes QtKeychain files its entries under.
    search << QVariant::fromValue(Attributes{{QStringLiteral("user"), keyringEntry},
                                             {QStringLiteral("server"), keyringService}});
    QDBusPendingReply<Paths, Paths> reply = QDBusConnection::sessionBus().asyncCall(search);
    co_await reply;
    co_return reply.isValid() &&
        !(reply.argumentAt<0>().isEmpty() && reply.argumentAt<1>().isEmpty());
}

QCoro::Task<KeyringAnswer> readKeyring()
{
    QCoro::Task<bool> asking = keyringSetUp();
    const bool setUp = co_await asking;
    if (!setUp)
        co_return KeyringAnswer{};
    auto job = std::make_unique<QKeychain::ReadPasswordJob>(keyringService);
    job->setAutoDelete(false);
    job->setKey(keyringEntry);
    job->start();
    auto finishing = qCoro(job.get(), &QKeychain::Job::finished);
    co_await finishing;
    if (job->error() == QKeychain::NoError)
        co_return KeyringAnswer{true, StorageKey::fromBytes(job->binaryData())};
    if (job->error() != QKeychain::EntryNotFound)
        co_return KeyringAnswer{};
    QCoro::Task<bool> checking = keyringEntryLocked();
    const bool locked = co_await checking;
    co_return KeyringAnswer{!locked, std::nullopt};
}

QCoro::Task<bool> writeKeyring(QByteArray key)
{
    auto job = std::make_unique<QKeychain::WritePasswordJob>(keyringService);
    job->setAutoDelete(false);
    job->setKey(keyringEntry);
    job->setBinaryData(key);
    job->start();
    auto finishing = qCoro(job.get(), &QKeychain::Job::finished);
    co_await finishing;
    co_return job->error() == QKeychain::NoError;
}

struct KeyFile
{
    // False when the file exists but cannot be read: its key may still be good.
    bool read = true;
    std::optional<StorageKey> key;
    QString error;
};

KeyFile readKeyFile(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        return {false, std::nullopt, file.errorString()};
    const QByteArray bytes = file.read(StorageKey::size + 1);
    if (file.error() != QFileDevice::NoError)
        return {false, std::nullopt, file.errorString()};
    return {true, StorageKey::fromBytes(bytes), {}};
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

QString writeKeyFile(const QString &folder, const StorageKey &key)
{
    return writePrivateFile(keyFilePath(folder), key.bytes());
}

QCoro::Task<StorageKeys> loadStorageKeys(QString folder, std::vector<KeyId> keyIdsInUse)
{
    StorageKeys keys;
    QCoro::Task<KeyringAnswer> reading = readKeyring();
    const KeyringAnswer keyring = co_await reading;
    const KeyFile keyFile = readKeyFile(keyFilePath(folder));
    keys.allKnown = keyring.answered && keyFile.read;
    if (keyring.key) {
        keys.known.push_back(*keyring.key);
        keys.sealing = keyring.key;
        writeLog(QStringLiteral("Storage key: system keyring"));
    }
    if (keyFile.key) {
        keys.known.push_back(*keyFile.key);
        if (!keys.sealing) {
            keys.sealing = keyFile.key;
            writeLog(QStringLiteral("Storage key: key file"));
        }
    }
    if (keys.sealing)
        co_return keys;

    if (!keyFile.read) {
        // A new key would replace the one the file may hold.
        writeLog(QStringLiteral("Storage key: the key file cannot be read (%1); it is left as it "
                                "is and nothing is saved until the next start")
                     .arg(keyFile.error));
        co_return keys;
    }
    if (!keyIdsInUse.empty() && !keys.allKnown) {
        writeLog(QStringLiteral("Storage key: unavailable; the stored data stays untouched"));
        co_return keys;
    }
    if (!keyIdsInUse.empty())
        writeLog(QStringLiteral("Storage key: the key of the stored data is gone; a new one is "
                                "made"));
    const StorageKey key = StorageKey::generate();
    bool inKeyring = false;
    if (keyring.answered) {
        QCoro::Task<bool> writing = writeKeyring(key.bytes());
        inKeyring = co_await writing;
    }
    if (inKeyring) {
        writeLog(QStringLiteral("Storage key: system keyring"));
    } else {
        const QString error = writeKeyFile(folder, key);
        if (!error.isEmpty()) {
            writeLog(QStringLiteral("Storage key: the key file could not be written: ") + error);
            keys.notKept = error;
            co_return keys;
        }
        writeLog(QStringLiteral("Storage key: key file"));
    }
    keys.known.push_back(key);
    keys.sealing = key;
    co_return keys;
}
