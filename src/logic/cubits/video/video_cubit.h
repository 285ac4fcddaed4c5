/*
 * Keeps one flag as observable state: QML reads it as a property, and changeUrlVideo replaces the
 * state that the property reads.
 */
#pragma once

#include "logic/state_holder.h"

// Whether the live stream is shown full size.
struct VideoState
{
    bool fullStream = false;
};

class VideoCubit : public StateHolder<VideoState>
{
    Q_OBJECT
    Q_PROPERTY(bool fullStream READ fullStream NOTIFY stateChanged)

public:
    explicit VideoCubit(QObject *parent = nullptr);

    [[nodiscard]] bool fullStream() const { return state()->fullStream; }
    Q_INVOKABLE void changeUrlVideo(bool fullStream);
};
