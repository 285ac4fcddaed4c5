#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The way out when this run could not open stored data (its key missing or
// not fitting, a file unreadable), which otherwise leaves every later change
// unsaved, start after start: start afresh with the unopened files kept
// aside, or go on as it is. Offered once a run.
class SavedDataRecovery : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool offered READ offered NOTIFY offeredChanged)
    // Where the unopened files stay.
    Q_PROPERTY(QString folder READ folder CONSTANT)

public:
    using QObject::QObject;

    [[nodiscard]] bool offered() const;
    [[nodiscard]] QString folder() const;

    // Starts afresh and tells on screen how it went.
    Q_INVOKABLE void startAfresh();
    // Leaves the stored data as it is for this run.
    Q_INVOKABLE void decline();

signals:
    void offeredChanged();

private:
    void answer();
};
