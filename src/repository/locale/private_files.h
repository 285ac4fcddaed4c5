#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Files that hold the user's data: readable by the owner only.

// The folder the application keeps its data in: LUMARO_DATA_DIR when set,
// otherwise the platform's per-user application data folder.
[[nodiscard]] QString dataFolder();

// Creates the folder and any missing parent as 0700; an existing folder keeps
// its mode. False when it cannot be created.
[[nodiscard]] bool makePrivateFolder(const QString &path);

// Atomically replaces the file with the bytes (0600, synced before the
// rename). Returns an empty text on success, otherwise the failure (a full
// disk among them); the file is then left as it was.
[[nodiscard]] QString writePrivateFile(const QString &path, const QByteArray &bytes);

// The temporary files beside the file that writePrivateFile left when it was
// interrupted before its rename ("<file name>.XXXXXX"); nothing else.
[[nodiscard]] QStringList interruptedWrites(const QString &path);
