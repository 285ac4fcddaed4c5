/*
 * Keeps settings as one JSON object in memory, backed by a file. The file is read once, in the
 * constructor, and later reads are answered from memory. A change alters memory first, then hands
 * the whole object as bytes to a single background thread and awaits the outcome. A file that is
 * absent, unreadable or damaged leaves the settings empty.
 */
#include "services/preferences.h"

#include "helpers/log.h"
#include "repository/locale/private_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPromise>
#include <QThreadPool>
#include <qcoro/qcorofuture.h>

namespace {

// One thread: writes land in the order they were asked for. Destroyed at
// exit, after waiting for the last write.
class PreferencesWriter : public QThreadPool
{
public:
    PreferencesWriter() { setMaxThreadCount(1); }
};

QThreadPool &writer()
{
    static PreferencesWriter pool;
    return pool;
}

QString writeFile(const QString &path, const QByteArray &bytes)
{
    if (!makePrivateFolder(QFileInfo(path).absolutePath()))
        return QStringLiteral("cannot make the folder");
    return writePrivateFile(path, bytes);
}

} // namespace

Preferences::Preferences() : Preferences(defaultPath()) {}

Preferences::Preferences(QString path) : m_path(std::move(path))
{
    QFile file(m_path);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        writeLog(QStringLiteral("Error: preferences: ") + file.errorString());
        return;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (!document.isObject()) {
        // Damaged: start afresh; the next change writes a sound file.
        writeLog(QStringLiteral("Error: preferences: not a JSON object"));
        return;
    }
    m_values = document.object();
}

QString Preferences::defaultPath()
{
    return QDir(dataFolder()).filePath(QStringLiteral("preferences.json"));
}

QStringList Preferences::stringList(const QString &key) const
{
    const QJsonValue value = m_values.value(key);
    QStringList texts;
    // One element that is not a string voids the whole list: ["a", 1, "b"] gives an empty list,
    // not "a" and "b". An absent key or a value that is no array also gives an empty list.
    for (const QJsonValue &element : value.toArray()) {
        if (!element.isString())
            return {};
        texts.append(element.toString());
    }
    return texts;
}

QCoro::Task<bool> Preferences::setStringList(QString key, QStringList values)
{
    // The new value is visible to stringList at once and stays so even when the write fails.
    m_values.insert(key, QJsonArray::fromStringList(values));
    auto promise = std::make_shared<QPromise<QString>>();
    QFuture<QString> written = promise->future();
    promise->start();
    // The job carries its own path and bytes, serialised on the calling thread, so it does not
    // touch m_values, which may change again before the job runs.
    writer().start(
        [promise, path = m_path, bytes = QJsonDocument(m_values).toJson(QJsonDocument::Compact)] {
            promise->addResult(writeFile(path, bytes));
            promise->finish();
        });
    const QString error = co_await written;
    if (!error.isEmpty()) {
        writeLog(QStringLiteral("Error: preferences: ") + error);
        co_return false;
    }
    co_return true;
}
