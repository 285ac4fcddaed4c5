#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The application's debug log as seen from QML: screens write their lines
// through it, exactly as given.
class DebugLogQml : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(DebugLog)
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE void write(const QString &line) const;
};
