#pragma once

#include <QString>
#include <QStringList>
#include <qcoro/qcorotask.h>

#include <map>

// The application's simple preferences: one JSON object in
// "preferences.json" in the data folder (0600), written whole after each
// change. The file is only touched on one worker thread, one read or write
// at a time in the order asked: a read sees every write asked before it, and
// the latest state wins.
class Preferences
{
public:
    // The file in the application's data folder, nothing read yet.
    Preferences();
    explicit Preferences(QString path);

    // The preferences in the file, read on the worker; empty when the file is
    // missing or damaged (one log line, and the next change writes a sound file).
    [[nodiscard]] static QCoro::Task<Preferences> read(QString path);

    [[nodiscard]] static QString defaultPath();
    [[nodiscard]] const QString &path() const { return m_path; }

    // The list under the key; empty when missing or not a list of texts.
    [[nodiscard]] QStringList stringList(const QString &key) const;
    // Changes the key at once; done when the file holds it. False (and one
    // log line) when it could not be written.
    QCoro::Task<bool> setStringList(QString key, QStringList values);

    // Every key and its list, in key order as the file holds them.
    using Values = std::map<QString, QStringList>;

private:
    QString m_path;
    Values m_values;
};
