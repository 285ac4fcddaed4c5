#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// How much of a stream the user has seen: position ÷ duration, within 0..1;
// nothing seen where the duration is unknown (0) or either number is not one.
[[nodiscard]] double watchedShare(double position, double duration);

// The progress bar of a continue-watching card reads its red share here.
class WatchProgress : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE [[nodiscard]] double share(double position, double duration) const
    {
        return watchedShare(position, duration);
    }
};
