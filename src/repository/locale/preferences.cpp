/*
 * Keeps lists of texts in a map and mirrors that map to one JSON file. Reading and writing run as
 * jobs on a single-thread pool, and the coroutines wait for the job's result, so the disk never
 * blocks their caller. Worker jobs get copies of the path and the bytes and touch no Preferences
 * object, so the map needs no lock. Failures travel back as texts, where empty means success, and
 * are logged by the coroutine that waited.
 */
#include "repository/locale/preferences.h"

#include "helpers/log.h"
#include "repository/locale/private_files.h"
#include "repository/models/json.h"
#include "repository/models/json_dump.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThreadPool>
#include <QtConcurrentRun>
#include <qcoro/qcorofuture.h>

namespace {

// One thread: reads and writes land in the order they were asked for.
// Destroyed at exit, after waiting for the last write.
class PreferencesFileQueue : public QThreadPool
{
public:
    PreferencesFileQueue() { setMaxThreadCount(1); }
};

// The pool is made on first use and shared by all Preferences objects, which keeps jobs in order
// even between two objects with the same path.
QThreadPool &fileQueue()
{
    static PreferencesFileQueue queue;
    return queue;
}

QString writeFile(const QString &path, const QByteArray &bytes)
{
    // The folder comes first, since the temporary file is created beside the target and cannot be
    // opened without it.
    if (!makePrivateFolder(QFileInfo(path).absolutePath()))
        return QStringLiteral("cannot make the folder");
    return writePrivateFile(path, bytes);
}

struct ReadOutcome
{
    Preferences::Values values;
    // Empty when the file was read or is missing.
    QString error;
};

// A key whose value is not a list of texts has nothing to offer: it is left
// out, and the next change writes the file without it.
Preferences::Values readValues(std::string_view text)
{
    return readJsonObject(text, [](JsonObject &object) {
        Preferences::Values values;
        object.forEachField([&](std::string_view key, JsonValue &value) {
            if (!isArray(value))
                return;
            QStringList texts;
            for (JsonValue element : requireArray(value, key)) {
                // Leaves the callback before the insert, so one wrong element drops the whole
                // list: {"a": ["x", 1], "b": ["y"]} gives only "b".
                if (!isString(element))
                    return;
                texts.append(QString::fromUtf8(requireString(element, key)));
            }
            values.insert_or_assign(QString::fromUtf8(key), std::move(texts));
        });
        return values;
    });
}

ReadOutcome readFile(const QString &path)
{
    QFile file(path);
    // A missing file is the normal first run: no values and no error, so nothing is logged.
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        return {{}, file.errorString()};
    const QByteArray bytes = file.readAll();
    try {
        return {readValues({bytes.constData(), std::size_t(bytes.size())}), {}};
    } catch (const std::exception &error) {
        return {{}, QString::fromUtf8(error.what())};
    }
}

QByteArray fileText(const Preferences::Values &values)
{
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto &[key, texts] : values) {
        // The reference holds only until the next key is added, because ordered_json keeps its
        // members in a vector that may move. The list is therefore filled before the loop goes on.
        // An empty list is written as [] and an empty map as {}.
        nlohmann::ordered_json &list = object[key.toStdString()] = nlohmann::ordered_json::array();
        for (const QString &text : texts)
            list.push_back(text.toStdString());
    }
    return QByteArray::fromStdString(dumpJson(object));
}

} // namespace

Preferences::Preferences() : Preferences(defaultPath()) {}

// Starts with an empty map. As setStringList writes the whole map, call read first when the file's
// other keys must survive.
Preferences::Preferences(QString path) : m_path(std::move(path)) {}

QCoro::Task<Preferences> Preferences::read(QString path)
{
    QFuture<ReadOutcome> reading =
        QtConcurrent::run(&fileQueue(), [path] { return readFile(path); });
    const ReadOutcome outcome = co_await reading;
    if (!outcome.error.isEmpty())
        writeLog(QStringLiteral("Error: preferences: ") + outcome.error);
    // Built even after an error, so the caller gets a usable object with the path and no values.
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
    const auto found = m_values.find(key);
    return found == m_values.end() ? QStringList() : found->second;
}

QCoro::Task<bool> Preferences::setStringList(QString key, QStringList values)
{
    // Not undone when the write fails; the next successful write carries this change too.
    m_values.insert_or_assign(std::move(key), std::move(values));
    QFuture<QString> written =
        QtConcurrent::run(&fileQueue(), [path = m_path, bytes = fileText(m_values)] {
            return writeFile(path, bytes);
        });
    const QString error = co_await written;
    if (!error.isEmpty()) {
        writeLog(QStringLiteral("Error: preferences: ") + error);
        co_return false;
    }
    co_return true;
}
