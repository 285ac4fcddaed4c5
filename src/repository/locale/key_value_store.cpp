/*
 * Keeps named containers of JSON values in memory and saves each as one sealed file, rewritten
 * whole. Opening a container loads the storage keys once, then reads and unseals its file on a
 * worker thread; later reads come from memory. A change takes effect in memory first and then
 * waits for a save that covers its generation number, so several changes can share one save. A
 * container without a sealing key writes nothing until startAfresh() gives it one. flush()
 * completes the pending saves without the event loop.
 */
#include "repository/locale/key_value_store.h"

#include "helpers/log.h"
#include "repository/locale/private_files.h"
#include "repository/locale/sealed_file.h"
#include "repository/models/json.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QCoroSignal>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPromise>
#include <QRegularExpression>
#include <QtConcurrentRun>

#include <algorithm>

namespace {

const QString fileSuffix = QStringLiteral(".store");

QString quoted(const QString &name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// The container's file as one JSON object of its keys.
QString saveValues(const KeyValueContainer::Values &values, const QString &path,
                   const StorageKey &key, const std::string &containerName)
{
    // Invalid UTF-8 in a value is replaced instead of making dump() throw, so one bad text cannot
    // keep the whole container from being saved.
    constexpr auto replace = StoredValue::error_handler_t::replace;
    try {
        std::string text = "{";
        for (const auto &[name, value] : values) {
            if (text.size() > 1)
                text += ',';
            text += StoredValue(name).dump(-1, ' ', false, replace);
            text += ':';
            text += value->dump(-1, ' ', false, replace);
        }
        text += '}';
        // The result is an error text; write(), remove() and finishSave() take an empty one as
        // success.
        return writePrivateFile(path, seal(text, key, containerName));
    } catch (const std::exception &error) {
        // Nothing may leave a worker thread's task.
        return QString::fromUtf8(error.what());
    }
}

struct LoadedFile
{
    // Unreadable: the file could not be read (permissions, I/O error), which
    // says nothing about its contents.
    enum class State { Missing, Loaded, KeyUnavailable, Unreadable, Damaged };
    State state = State::Missing;
    KeyValueContainer::Values values;
    QString problem; // why an unreadable or damaged file could not be used
};

// The container's JSON object. Text values (the stored lists, often
// megabytes) are read by simdjson, which unescapes them far faster than
// nlohmann's reader; the few other values go through nlohmann. Throws on text
// that does not start with a JSON object (the file is authenticated, so nothing
// but our own writer's text gets here).
KeyValueContainer::Values readValues(std::string_view contents)
{
    using Type = simdjson::ondemand::json_type;
    // Declared before the document, which uses the parser's buffers while the fields are walked.
    // On-demand parsing moves forward through the text, so each value is consumed before the next
    // field is asked for.
    simdjson::ondemand::parser parser;
    JsonInput input(contents);
    auto document = input.parse(parser);
    KeyValueContainer::Values values;
    for (auto field : document.get_object()) {
        // Copied, because the unescaped key is only a view into the parser's buffer.
        std::string name(std::string_view(field.unescaped_key()));
        JsonValue value = field.value();
        StoredValue stored;
        switch (value.type()) {
        case Type::string:
            stored = std::string(std::string_view(value.get_string()));
            break;
        case Type::object:
            // raw_json() gives the object's source text, nested values included, for nlohmann to
            // parse as a whole.
            stored = StoredValue::parse(std::string_view(value.get_object().value().raw_json()));
            break;
        case Type::array:
            stored = StoredValue::parse(std::string_view(value.get_array().value().raw_json()));
            break;
        default:
            // Numbers, true, false and null are handed over as their bare token.
            stored = StoredValue::parse(value.raw_json_token());
            break;
        }
        // If a key occurs twice, the later value wins.
        values.insert_or_assign(std::move(name),
                                std::make_shared<const StoredValue>(std::move(stored)));
    }
    return values;
}

// Runs on a worker thread and touches no container. The states are kept apart because open() acts
// differently on each: a missing file is normal, an unreadable one or one with an unavailable key
// stays in place, and a damaged one is moved aside.
LoadedFile loadValues(const QString &path, const std::string &containerName,
                      const StorageKeys &keys)
{
    using State = LoadedFile::State;
    QFile file(path);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        return {State::Unreadable, {}, file.errorString()};
    const QByteArray sealed = file.readAll();
    // readAll() returns what it got even after an error. Without this check a half-read file would
    // count as damaged and be moved aside.
    if (file.error() != QFileDevice::NoError)
        return {State::Unreadable, {}, file.errorString()};
    const std::optional<KeyId> keyId = sealingKeyId(sealed);
    if (!keyId)
        return {State::Damaged, {}, QStringLiteral("is not a sealed container file")};
    const StorageKey *key = keys.find(*keyId);
    if (!key)
        return {State::KeyUnavailable, {}, {}};
    const std::optional<QByteArray> contents = unseal(sealed, *key, containerName);
    if (!contents)
        return {State::Damaged, {}, QStringLiteral("fails authentication")};
    return {
        State::Loaded, readValues(std::string_view(contents->constData(), contents->size())), {}};
}

// Renames a file that cannot be used so that it is kept for inspection
// ("<file><why>-<UTC time>"); the new name, or an empty text when it could
// not be renamed.
QString moveAside(const QString &path, const QString &why = QStringLiteral(".damaged"))
{
    const QString stamp =
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    // Files moved aside within the same second share a stamp: the first free name is taken, the
    // plain one, then "-2" up to "-99". With all of them taken the result is empty, as for a
    // failed rename.
    for (int attempt = 1; attempt < 100; ++attempt) {
        QString aside = path + why + QLatin1Char('-') + stamp;
        if (attempt > 1)
            aside += QLatin1Char('-') + QString::number(attempt);
        if (QFile::exists(aside))
            continue;
        return QFile::rename(path, aside) ? aside : QString();
    }
    return {};
}

// Removes what saves of the container's file left when they were cut short
// before their rename; a file that cannot be one of ours stays.
void removeInterruptedSaves(const QString &path, const QString &name)
{
    for (const QString &leftover : interruptedWrites(path)) {
        QFile file(leftover);
        if (!file.open(QIODevice::ReadOnly) || !beginsLikeSealedFile(file.read(64)))
            continue;
        file.close();
        if (file.remove())
            writeLog(QStringLiteral("Storage container %1: removed %2, left by a save that was "
                                    "cut short")
                         .arg(quoted(name), leftover));
    }
}

} // namespace

KeyValueContainer::KeyValueContainer(QString name, QString path, Values values,
                                     std::optional<StorageKey> sealingKey, QObject *parent)
    : QObject(parent), m_name(std::move(name)), m_path(std::move(path)),
      m_values(std::move(values)), m_sealingKey(std::move(sealingKey))
{}

// Changes made since the running save began exist only in memory; flush() saves them as well.
KeyValueContainer::~KeyValueContainer()
{
    flush();
}

// The caller shares ownership of an immutable value: a later write or remove replaces or drops the
// map's pointer, and the value already handed out stays as it was.
std::shared_ptr<const StoredValue> KeyValueContainer::read(std::string_view key) const
{
    const auto found = m_values.find(key);
    return found == m_values.end() ? nullptr : found->second;
}

// The task starts running at the call, so read() sees the new value before the save is done. If
// the save fails this throws StorageError, but the value stays in memory and goes into the next
// save.
QCoro::Task<void> KeyValueContainer::write(std::string key, StoredValue value)
{
    m_values.insert_or_assign(std::move(key),
                              std::make_shared<const StoredValue>(std::move(value)));
    QFuture<QString> saved = saveLater();
    const QString error = co_await saved;
    if (!error.isEmpty())
        throw StorageError(error.toStdString());
}

QCoro::Task<void> KeyValueContainer::remove(std::string key)
{
    const auto found = m_values.find(key);
    // An absent key ends the call only where nothing can be saved. Otherwise a save still follows,
    // so that repeating a removal whose save failed gets the key out of the file too.
    if (found == m_values.end() && !m_sealingKey)
        co_return;
    if (found != m_values.end())
        m_values.erase(found);
    QFuture<QString> saved = saveLater();
    const QString error = co_await saved;
    if (!error.isEmpty())
        throw StorageError(error.toStdString());
}

// Queues the change for a save that covers it. Say change 5 starts a save and changes 6 and 7
// arrive while it runs: they only join the queue, and when save 5 is done a single save of
// generation 7 answers both.
QFuture<QString> KeyValueContainer::saveLater()
{
    // The future is ready at once with an error, so write() throws although the value remains
    // readable.
    if (!m_sealingKey)
        return QtFuture::makeReadyFuture(QStringLiteral("the key of the storage container %1 is "
                                                        "unavailable; the change is kept until "
                                                        "the application quits")
                                             .arg(quoted(m_name)));
    // Raised before startSave(), which records this number as the one its snapshot covers.
    ++m_generation;
    QPromise<QString> promise;
    promise.start();
    QFuture<QString> saved = promise.future();
    m_waiting.emplace_back(m_generation, std::move(promise));
    if (!m_saving)
        startSave();
    return saved;
}

void KeyValueContainer::startSave()
{
    m_saving = true;
    m_savingGeneration = m_generation;
    // The worker gets its own copy of the map. The values are shared and const, so this copies the
    // names and pointers but no contents, and changes made during the save cannot disturb it.
    m_saveFuture = QtConcurrent::run(
        [values = m_values, path = m_path, key = *m_sealingKey, name = m_name.toStdString()] {
            return saveValues(values, path, key, name);
        });
    auto *watcher = new QFutureWatcher<QString>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        watcher->deleteLater();
        // flush() may have taken this save over already.
        if (watcher != m_saveWatcher)
            return;
        m_saveWatcher = nullptr;
        finishSave(watcher->result());
    });
    // Connected and recorded before setFuture(), so that even a save that has already finished is
    // reported and recognised as the current one.
    m_saveWatcher = watcher;
    watcher->setFuture(m_saveFuture);
}

void KeyValueContainer::finishSave(const QString &error)
{
    m_saving = false;
    // Brings the changes that the finished save contains to the front in their order. With
    // m_savingGeneration 5 and 5, 6 and 7 waiting, only 5 is answered; 6 and 7 were made after the
    // snapshot.
    const auto covered =
        std::stable_partition(m_waiting.begin(), m_waiting.end(), [this](const auto &waiting) {
            return waiting.first <= m_savingGeneration;
        });
    for (auto it = m_waiting.begin(); it != covered; ++it) {
        it->second.addResult(error);
        it->second.finish();
    }
    m_waiting.erase(m_waiting.begin(), covered);
    if (!error.isEmpty())
        Q_EMIT saveFailed(error);
    // Only changes made during the save start another. A failed save is not repeated by itself,
    // but the next one writes the whole map and so includes its changes.
    if (!m_waiting.empty())
        startSave();
}

void KeyValueContainer::flush()
{
    // result() blocks until the worker is done. Clearing m_saveWatcher first makes the watcher's
    // later signal return without finishing the save a second time. finishSave() may start a save
    // for queued changes, hence the loop.
    while (m_saving) {
        m_saveWatcher = nullptr;
        finishSave(m_saveFuture.result());
    }
}

void KeyValueContainer::startSaving(const StorageKey &key)
{
    m_sealingKey = key;
    // Writes what was changed while there was no key. Nobody waits for this future; a failure is
    // still reported through saveFailed. An empty container gets no file until its first change.
    if (!m_values.empty())
        saveLater();
}

KeyValueStore::KeyValueStore(QString folder, QObject *parent)
    : QObject(parent), m_folder(std::move(folder))
{
    // Saves still pending when the event loop ends would otherwise be lost.
    if (auto *application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, &KeyValueStore::flush);
}

KeyValueStore::~KeyValueStore() = default;

void KeyValueStore::noteUnopened(UnopenedData what)
{
    // The enumerators' order ranks them: a lower value never replaces a higher one already noted.
    m_unopened = std::max(m_unopened, what);
}

void KeyValueStore::noteSaveFailure(const QString &error)
{
    // The first failure is kept, while the signal goes out for each.
    if (m_saveFailure.isEmpty())
        m_saveFailure = error;
    Q_EMIT saveFailed(error);
}

QString KeyValueStore::containerPath(const QString &name) const
{
    return m_folder + QLatin1Char('/') + name + fileSuffix;
}

void KeyValueStore::flush()
{
    for (const auto &[name, container] : m_containers)
        container->flush();
}

// Gives a sealing key to the containers that could not save, so that the changes held in memory
// reach the disk. Returns an error text, empty on success. Stopping at an error leaves m_unopened
// as it was.
QString KeyValueStore::startAfresh()
{
    if (!m_keys)
        return QStringLiteral("the storage is not open");
    if (!m_keys->sealing) {
        const QString keyFile = keyFilePath(m_folder);
        // An existing key file is renamed before the new one is written, so the key in it is not
        // lost.
        if (QFile::exists(keyFile) && moveAside(keyFile, QStringLiteral(".unused")).isEmpty())
            return QStringLiteral("the key file %1 cannot be moved aside").arg(keyFile);
        const StorageKey key = StorageKey::generate();
        if (const QString error = writeKeyFile(m_folder, key); !error.isEmpty())
            return error;
        // Containers opened later work from *m_keys, so the new key must be among the known ones
        // as well as the one that seals.
        m_keys->known.push_back(key);
        m_keys->sealing = key;
    }
    for (const auto &[name, container] : m_containers) {
        if (container->isSaved())
            continue;
        const QString path = containerPath(name);
        // Must come before startSaving(), whose save writes to this same path and would replace
        // the file that could not be opened.
        if (QFile::exists(path)) {
            const QString aside = moveAside(path, QStringLiteral(".unopened"));
            if (aside.isEmpty())
                return QStringLiteral("the file %1 cannot be moved aside").arg(path);
            writeLog(QStringLiteral("Storage container %1 starts afresh; its file was moved aside "
                                    "to %2")
                         .arg(quoted(name), aside));
        }
        container->startSaving(*m_keys->sealing);
    }
    m_unopened = UnopenedData::None;
    return {};
}

QCoro::Task<const StorageKeys *> KeyValueStore::keys()
{
    // Only the first caller loads the keys. Others arriving while it awaits sleep until keysLoaded
    // and then find m_keys set.
    while (m_loadingKeys) {
        auto loaded = qCoro(this, &KeyValueStore::keysLoaded);
        co_await loaded;
    }
    if (!m_keys) {
        m_loadingKeys = true;
        // The ids of the keys that sealed the existing containers, passed on so that the loader
        // knows which keys are needed. Only the start of each file is read; one that cannot be
        // opened or has no id is passed over.
        std::vector<KeyId> inUse;
        const QStringList files =
            QDir(m_folder).entryList({QLatin1Char('*') + fileSuffix}, QDir::Files);
        for (const QString &file : files) {
            QFile sealed(m_folder + QLatin1Char('/') + file);
            if (!sealed.open(QIODevice::ReadOnly))
                continue;
            if (const std::optional<KeyId> id = sealingKeyId(sealed.read(4096)))
                inUse.push_back(*id);
        }
        QCoro::Task<StorageKeys> loading = loadStorageKeys(m_folder, std::move(inUse));
        m_keys = co_await loading;
        m_loadingKeys = false;
        if (!m_keys->notKept.isEmpty())
            noteSaveFailure(m_keys->notKept);
        Q_EMIT keysLoaded();
    }
    co_return &*m_keys;
}

QCoro::Task<KeyValueContainer *> KeyValueStore::open(QString name)
{
    // The name becomes a file name inside the data folder, so path separators and dots are
    // refused.
    static const QRegularExpression validName(QStringLiteral("^[A-Za-z0-9_-]+$"));
    if (!validName.match(name).hasMatch())
        throw StorageError("invalid storage container name");
    if (const auto found = m_containers.find(name); found != m_containers.end())
        co_return found->second.get();
    if (!makePrivateFolder(m_folder))
        throw StorageError(
            QStringLiteral("the data folder %1 cannot be created").arg(m_folder).toStdString());
    const QString path = containerPath(name);
    // Before anything awaits: a container that is not open has no save under way.
    removeInterruptedSaves(path, name);

    QCoro::Task<const StorageKeys *> loadingKeys = this->keys();
    const StorageKeys *keys = co_await loadingKeys;
    // Temporaries inside a co_await expression are not safe with GCC 12: name them.
    QFuture<LoadedFile> loading =
        QtConcurrent::run([path, containerName = name.toStdString(), knownKeys = *keys] {
            // Text that unseals but cannot be parsed counts as damage too.
            try {
                return loadValues(path, containerName, knownKeys);
            } catch (const std::exception &error) {
                return LoadedFile{LoadedFile::State::Damaged, {}, QString::fromUtf8(error.what())};
            }
        });
    LoadedFile loaded = co_await loading;
    // Checked again because another open() of the same name may have finished during the awaits.
    // Its container may already hold changes, so it is used and this load is dropped.
    if (const auto found = m_containers.find(name); found != m_containers.end())
        co_return found->second.get();

    // A copy for this container: resetting it below stops the saves of this one and leaves the
    // others' key alone.
    std::optional<StorageKey> sealing = keys->sealing;
    if (loaded.state == LoadedFile::State::KeyUnavailable && keys->allKnown) {
        // The keyring answered and no key file holds it: nothing can open the file again.
        loaded.state = LoadedFile::State::Damaged;
        loaded.problem = QStringLiteral("was sealed by a key that is gone");
    }
    // The file stays as it is, and so does every change until the next start.
    const auto keepInPlace = [&](const QString &why) {
        writeLog(QStringLiteral("Storage container %1: %2; it starts empty, its file is left "
                                "untouched and nothing is saved until the next start")
                     .arg(quoted(name), why));
        sealing.reset();
    };
    switch (loaded.state) {
    case LoadedFile::State::Missing:
    case LoadedFile::State::Loaded:
        break;
    case LoadedFile::State::KeyUnavailable:
        keepInPlace(QStringLiteral("the key that sealed it is unavailable"));
        break;
    case LoadedFile::State::Unreadable:
        keepInPlace(QStringLiteral("its file cannot be read (%1)").arg(loaded.problem));
        break;
    case LoadedFile::State::Damaged:
        // Moved before the container exists, so that its first save cannot overwrite the damaged
        // file. If the move fails, withholding the key protects the file instead.
        if (const QString aside = moveAside(path); !aside.isEmpty()) {
            writeLog(QStringLiteral("Storage container %1 is damaged (its file %2); the file was "
                                    "moved aside to %3 and the container starts empty")
                         .arg(quoted(name), loaded.problem, aside));
            noteUnopened(UnopenedData::SetAside);
        } else {
            writeLog(QStringLiteral("Storage container %1 is damaged (its file %2) and could not "
                                    "be moved aside; it starts empty and nothing is saved until "
                                    "the next start")
                         .arg(quoted(name), loaded.problem));
            sealing.reset();
        }
        break;
    }
    // A key that could not be kept leaves nothing unopened: it is a failed save.
    if (!sealing && keys->notKept.isEmpty())
        noteUnopened(UnopenedData::KeptInPlace);
    auto container = std::make_unique<KeyValueContainer>(name, path, std::move(loaded.values),
                                                         std::move(sealing));
    KeyValueContainer *opened = container.get();
    // Connected before the container is handed out, so no failed save goes unnoted.
    connect(opened, &KeyValueContainer::saveFailed, this, &KeyValueStore::noteSaveFailure);
    // The map owns the container through its pointer, so the address returned stays the same when
    // other containers are added.
    m_containers.emplace(name, std::move(container));
    co_return opened;
}
