#pragma once

#include <QObject>

// The application's debug log as seen from QML: screens write their lines
// through it, exactly as given.
class DebugLogQml : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    Q_INVOKABLE void write(const QString &line) const;
};
