#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

// One running copy of the application per data folder: each copy saves the
// whole of what it loaded, so a second one would undo the first one's changes.
// The first start locks the folder and listens for later starts; a later
// start asks it to show its window and leaves.
class RunningCopy : public QObject
{
    Q_OBJECT

public:
    enum class Claim {
        // This copy holds the folder.
        Owner,
        // The copy that holds the folder was asked to show its window.
        HandedOver,
        // A running copy holds the folder but did not answer in time.
        OwnerSilent,
        // The folder cannot take a lock (not writable, or cannot be made):
        // nothing can be saved there either, so this copy runs unguarded.
        Unlockable,
    };

    explicit RunningCopy(const QString &folder, QObject *parent = nullptr);

    // Takes the folder or hands over to the copy that holds it; blocks for a
    // few seconds at most. Call once, before anything in the folder is read.
    Claim claim();

Q_SIGNALS:
    // A later start with the same folder asked for the window.
    void showRequested();

private:
    // The lock names no process: empty or unreadable since long enough.
    [[nodiscard]] bool namesNoCopy() const;
    void listen(const QString &name);
    void answerLaterStart();
    [[nodiscard]] static bool askOwnerToShow(const QString &name);

    QString m_folder;
    QLockFile m_lock;
    QLocalServer m_server;
};
