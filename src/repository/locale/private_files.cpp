#include "repository/locale/private_files.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

#include <cerrno>

#include <unistd.h>

namespace {
constexpr auto ownerOnlyFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr auto ownerOnlyFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
} // namespace

QString dataFolder()
{
    const QString moved = qEnvironmentVariable("LUMARO_DATA_DIR");
    if (!moved.isEmpty())
        return QDir(moved).absolutePath();
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

bool makePrivateFolder(const QString &path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return true;
    if (info.exists())
        return false;
    const QString parent = info.absoluteDir().absolutePath();
    if (parent != info.absoluteFilePath() && !makePrivateFolder(parent))
        return false;
    return QDir().mkdir(info.absoluteFilePath(), ownerOnlyFolder) || QFileInfo(path).isDir();
}

QString writePrivateFile(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    // Unbuffered: a write the disk refuses (full, over quota) fails here. A
    // buffered one fails unseen in commit()'s flush, and the cut-short
    // temporary then replaces the good file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    // Sets the mode of the temporary file, which the rename carries over.
    if (!file.setPermissions(ownerOnlyFile))
        return file.errorString();
    // A short write says nothing of why; the next one fails with the reason.
    for (qsizetype written = 0; written < bytes.size();) {
        const qint64 step = file.write(bytes.constData() + written, bytes.size() - written);
        if (step <= 0) {
            const QString error = file.errorString();
            file.cancelWriting();
            return error;
        }
        written += step;
    }
    // commit() ignores a failed sync, and some file systems tell of a full
    // disk only there.
    if (::fsync(file.handle()) != 0) {
        const QString error = qt_error_string(errno);
        file.cancelWriting();
        return error;
    }
    if (!file.commit())
        return file.errorString();
    return {};
}

QStringList interruptedWrites(const QString &path)
{
    const QFileInfo file(path);
    // QSaveFile's temporary: the name, a dot and six random characters.
    const QRegularExpression temporaryName(QLatin1Char('^') +
                                           QRegularExpression::escape(file.fileName()) +
                                           QStringLiteral("\\.[A-Za-z0-9]{6}$"));
    QStringList found;
    const QDir folder = file.absoluteDir();
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QString &name : names)
        if (temporaryName.match(name).hasMatch())
            found.append(folder.filePath(name));
    return found;
}
