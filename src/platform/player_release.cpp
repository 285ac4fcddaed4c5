/*
 * Moves player and hold into a coroutine's frame, where both outlast the caller.
 */
#include "platform/player_release.h"

#include <QCoroTask>

namespace {

QCoro::Task<> release(std::unique_ptr<MediaPlayer> player, WakeLock::Hold wakeHold)
{
    QCoro::Task<> releasing = player->release();
    co_await releasing;
    wakeHold.release();
}

} // namespace

void releasePlayerThenWakeLock(std::unique_ptr<MediaPlayer> player, WakeLock::Hold wakeHold)
{
    // Dropping the returned task does not cancel the coroutine.
    release(std::move(player), std::move(wakeHold));
}
