#pragma once

#include "repository/locale/storage_keys.h"

#include <QCoro/QCoroTask>
#include <QFutureWatcher>
#include <QObject>
#include <QPromise>
#include <QString>

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

using StoredValue = nlohmann::ordered_json;

// A write or removal that the store could not save.
class StorageError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// What became of stored data that this run could not open; a later value is
// the worse one.
enum class UnopenedData {
    None,
    // Moved aside as damaged: its container started empty and saves as usual.
    SetAside,
    // Left in place: its container lives in memory for this run.
    KeptInPlace,
};

// One named container: a map of keys to JSON values, held in memory and kept
// in one sealed file. Changes apply to the map at once, so a read right after
// a write or removal sees it; saving happens on a worker thread, one save at a
// time, and a save always writes the latest map (changes made while a save
// runs are saved together by the next one).
class KeyValueContainer : public QObject
{
    Q_OBJECT

public:
    using Values = std::map<std::string, std::shared_ptr<const StoredValue>, std::less<>>;

    // sealingKey: nothing when this container cannot be saved during this run.
    KeyValueContainer(QString name, QString path, Values values,
                      std::optional<StorageKey> sealingKey, QObject *parent = nullptr);
    // Waits for the save in progress and saves what is still pending.
    ~KeyValueContainer() override;

    [[nodiscard]] const QString &name() const { return m_name; }
    // False when changes live in memory only for this run (its key is unavailable).
    [[nodiscard]] bool isSaved() const { return m_sealingKey.has_value(); }

    // The value under the key; null when there is none.
    [[nodiscard]] std::shared_ptr<const StoredValue> read(std::string_view key) const;
    // Replaces the key's value; completes once a save that holds it has
    // finished. Throws StorageError when it could not be saved.
    QCoro::Task<void> write(std::string key, StoredValue value);
    // Deletes the key; completes like write.
    QCoro::Task<void> remove(std::string key);

    // Blocks until every change so far is on disk (or failed to be).
    void flush();

    // From now on changes are sealed with the key and saved, those made so
    // far among them.
    void startSaving(const StorageKey &key);

Q_SIGNALS:
    // A save did not reach the disk; its file is left as it was.
    void saveFailed(const QString &error);

private:
    // Completes with an empty text once a save holding the latest change is
    // on disk, or with the failure.
    QFuture<QString> saveLater();
    void startSave();
    void finishSave(const QString &error);

    QString m_name;
    QString m_path;
    Values m_values;
    std::optional<StorageKey> m_sealingKey;

    // Each change gets the next generation; a save covers every generation up
    // to the one it started at.
    quint64 m_generation = 0;
    quint64 m_savingGeneration = 0;
    bool m_saving = false;
    QFuture<QString> m_saveFuture;
    QFutureWatcher<QString> *m_saveWatcher = nullptr;
    std::vector<std::pair<quint64, QPromise<QString>>> m_waiting;
};

// The store: the containers of one data folder, all sealed with its key.
class KeyValueStore : public QObject
{
    Q_OBJECT

public:
    static constexpr std::string_view defaultContainerName = "default";

    explicit KeyValueStore(QString folder, QObject *parent = nullptr);
    ~KeyValueStore() override;

    // Opens the container and loads it into memory; the same one on every
    // call for a name. A damaged file, or one sealed by a key that is gone
    // for good, is moved aside and the container starts empty; a file that
    // cannot be read, or whose key is out of reach (keyring locked or
    // unreachable), is left alone and the container starts empty and is not
    // saved during this run. Temporary files of its saves that were cut short
    // are removed first. Throws StorageError when the data folder cannot be
    // created.
    QCoro::Task<KeyValueContainer *> open(QString name);

    // The worst that happened to stored data that the opens so far could not use.
    [[nodiscard]] UnopenedData unopenedData() const { return m_unopened; }
    // Why the first save of this run that failed did so (its container's, or
    // the new key's, which leaves every container unsaved); empty while none has.
    [[nodiscard]] const QString &saveFailure() const { return m_saveFailure; }

    [[nodiscard]] const QString &folder() const { return m_folder; }
    [[nodiscard]] QString containerPath(const QString &name) const;

    // Blocks until every container's changes are on disk.
    void flush();

    // The way out when stored data could not be opened: every open container
    // that is not saved has its file, if any, moved aside (renamed
    // "<file>.unopened-<UTC time>", never deleted) and is saved from now on,
    // with what it holds, under this run's key, or a new one kept in the key
    // file (an unusable key file is moved aside first). An empty text when
    // done, else why not. After the opens only.
    QString startAfresh();

Q_SIGNALS:
    void keysLoaded();
    // A save of one of its containers, or of a new key, did not reach the disk.
    void saveFailed(const QString &error);

private:
    // Loads the keys once; opens that overlap wait for the first one, so a
    // new key is never made twice.
    QCoro::Task<const StorageKeys *> keys();
    void noteUnopened(UnopenedData what);
    void noteSaveFailure(const QString &error);

    QString m_folder;
    bool m_loadingKeys = false;
    std::optional<StorageKeys> m_keys;
    std::map<QString, std::unique_ptr<KeyValueContainer>> m_containers;
    UnopenedData m_unopened = UnopenedData::None;
    QString m_saveFailure;
};
