#pragma once

#include "platform/media_player.h"

#include <QDebug>
#include <qcoro/qcorotask.h>

// Initialises a player to its first frame; false, with the reason in the
// warning log, when the stream cannot be opened. (QCoro::waitFor never
// returns from a task that throws.)
inline QCoro::Task<bool> opened(MediaPlayer &player)
{
    try {
        QCoro::Task<> initialising = player.initialise();
        co_await initialising;
    } catch (const MediaError &error) {
        qWarning() << error.what();
        co_return false;
    }
    co_return true;
}
