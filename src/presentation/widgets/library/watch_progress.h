#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// How much of a stream the user has seen: position ÷ duration, within 0..1;
// nothing seen where the duration is unknown (0) or either number is not one.
[[nodiscard]] double watchedShare(double position, double duration);

// A stored position and the stream's length, in seconds, as the user meets
// them again: seen to the end (within its last 5 %, or its last 2 minutes
// where that is less: the credits), or a place to resume from.
struct WatchPoint
{
    double position = 0;
    double duration = 0;

    [[nodiscard]] bool finished() const;
    // The whole second to resume from; 0 where it plays from the beginning
    // without asking (nothing seen yet, or finished).
    [[nodiscard]] int resumeAt() const;
};

// A resume point as the user reads it: "1:05", "1:02:05" from an hour on.
[[nodiscard]] QString resumeText(int seconds);

// The cards' and buttons' progress read here.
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
    Q_INVOKABLE [[nodiscard]] bool finished(double position, double duration) const
    {
        return WatchPoint{position, duration}.finished();
    }
    // "Resume from 1:05".
    Q_INVOKABLE [[nodiscard]] QString resumeLabel(int seconds) const
    {
        return QStringLiteral("Resume from ") + resumeText(seconds);
    }
};
