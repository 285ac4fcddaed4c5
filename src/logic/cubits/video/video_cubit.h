#pragma once

#include "logic/state_holder.h"

#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// Whether the live stream is shown full size.
struct VideoState
{
    bool fullStream = false;
};

class VideoCubit : public StateHolder<VideoState>
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool fullStream READ fullStream NOTIFY stateChanged)

public:
    // No default parent: a default-constructible singleton would be made by
    // the QML engine itself instead of through create().
    explicit VideoCubit(QObject *parent);

    // The application's one instance, kept by the state holder registry.
    static VideoCubit *create(QQmlEngine *, QJSEngine *);

    [[nodiscard]] bool fullStream() const { return state()->fullStream; }
    Q_INVOKABLE void changeUrlVideo(bool fullStream);
};
