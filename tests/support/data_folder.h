#pragma once

#include <QString>
#include <QTemporaryDir>

// Points the application's data folder (LUMARO_DATA_DIR) at a fresh temporary
// folder and cuts the session bus, so that tests never touch the user's data
// or keyring and always take the key-file path, as on a machine without a
// desktop session. Child processes inherit both.
class TemporaryDataFolder
{
public:
    TemporaryDataFolder();

    // The data folder; not created until the store opens it.
    [[nodiscard]] QString path() const;
    // A file inside the data folder.
    [[nodiscard]] QString file(const QString &name) const;

private:
    QTemporaryDir m_root;
};
