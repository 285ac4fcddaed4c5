#include "repository/locale/preferences.h"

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

// One thread: reads and writes land in the order they were asked for.
// Destroyed at exit, after waiting for the last write.
class PreferencesFileQueue : public QThreadPool
{
public:
    PreferencesFileQueue() { setMaxThreadCount(1); }
};

QThreadPool &fileQueue()
{
    static PreferencesFileQueue queue;
    return queue;
}

// Runs `job` on the file's thread; the future finishes with its result.
template <typename Job> auto onFileThread(Job job)
{
    using Result = decltype(job());
    auto promise = std::make_shared<QPromise<Result>>();
    QFuture<Result> future = promise->future();
    promise->start();
    fileQueue().start([promise, job = std::move(job)] {
        promise->addResult(job());
        promise->finish();
    });
    return future;
}

QString writeFile(const QString &path, const QByteArray &bytes)
{
    if (!makePrivateFolder(QFileInfo(path).absolutePath()))
        return QStringLiteral("cannot make the folder");
    return writePrivateFile(path, bytes);
}

struct ReadOutcome
{
    QJsonObject values;
    // Empty when the file was read or is missing.
    QString error;
};

ReadOutcome readFile(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        return {{}, file.errorString()};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    if (!document.isObject())
        return {{}, QStringLiteral("not a JSON object")};
    return {document.object(), {}};
}

} // namespace

Preferences::Preferences() : Preferences(defaultPath()) {}

Preferences::Preferences(QString path) : m_path(std::move(path)) {}

QCoro::Task<Preferences> Preferences::read(QString path)
{
    QFuture<ReadOutcome> reading = onFileThread([path] { return readFile(path); });
    const ReadOutcome outcome = co_await reading;
    if (!outcome.error.isEmpty())
        writeLog(QStringLiteral("Error: preferences: ") + outcome.error);
    Preferences preferences(std::move(path));
    preferences.m_values = outcome.values;
    co_return preferences;
}

QString Preferences::defaultPath()
{
    return QDir(dataFolder()).filePath(QStringLiteral("preferences.json"));
}

QStringList Preferences::stringList(const QString &key) const
{
    const QJsonValue value = m_values.value(key);
    QStringList texts;
    for (const QJsonValue &element : value.toArray()) {
        if (!element.isString())
            return {};
        texts.append(element.toString());
    }
    return texts;
}

QCoro::Task<bool> Preferences::setStringList(QString key, QStringList values)
{
    m_values.insert(key, QJsonArray::fromStringList(values));
    QFuture<QString> written = onFileThread(
        [path = m_path, bytes = QJsonDocument(m_values).toJson(QJsonDocument::Compact)] {
            return writeFile(path, bytes);
        });
    const QString error = co_await written;
    if (!error.isEmpty()) {
        writeLog(QStringLiteral("Error: preferences: ") + error);
        co_return false;
    }
    co_return true;
}
