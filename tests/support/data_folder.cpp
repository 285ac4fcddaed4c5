/*
 * Redirects the process through environment variables, so it has to be constructed before the
 * application reads its data folder.
 */
#include "data_folder.h"

TemporaryDataFolder::TemporaryDataFolder()
{
    qputenv("LUMARO_DATA_DIR", path().toUtf8());
    qputenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + m_root.filePath("no-bus")).toUtf8());
}

QString TemporaryDataFolder::path() const
{
    return m_root.filePath(QStringLiteral("data"));
}

QString TemporaryDataFolder::file(const QString &name) const
{
    return path() + QLatin1Char('/') + name;
}
