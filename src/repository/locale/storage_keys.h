#pragma once

#include "repository/locale/sealed_file.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>
#include <vector>

// The keys of one run of the store. The key lives in the system keyring; where
// none is set up or none answers it lives in a 0600 key file inside the data
// folder.
struct StorageKeys
{
    // Keys that files can be opened with.
    std::vector<StorageKey> known;
    // The key new files are sealed with; nothing when this run has none (then
    // nothing is saved, so that no file sealed by a missing key is replaced).
    std::optional<StorageKey> sealing;
    // True when a keyring that is set up answered and the key file, if there is
    // one, was read: a file sealed by a key not known here can then never be
    // opened.
    bool allKnown = false;
    // Why the new key of this run could not be kept (then nothing is saved:
    // no later start could open what it sealed); empty otherwise.
    QString notKept;

    [[nodiscard]] const StorageKey *find(const KeyId &id) const;
};

// Finds the keys for the data folder. keyIdsInUse are the keys that sealed the
// folder's files. A new key is made only when no key is known and either no
// file needs one or the keyring answered that the key is gone: a locked or
// unreachable keyring, or a key file that cannot be read, never leads to a
// second key.
QCoro::Task<StorageKeys> loadStorageKeys(QString folder, std::vector<KeyId> keyIdsInUse);

// The key file inside a data folder.
[[nodiscard]] QString keyFilePath(const QString &folder);
// Keeps the key in the folder's key file; an empty text, or the failure.
[[nodiscard]] QString writeKeyFile(const QString &folder, const StorageKey &key);
