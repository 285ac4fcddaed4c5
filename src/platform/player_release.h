#pragma once

#include "platform/media_player.h"
#include "platform/wake_lock.h"

#include <memory>

// Lets a screen's player go: the player lives on until the engine has let go
// of it, and the screen's hold on the wake lock goes after it.
void releasePlayerThenWakeLock(std::unique_ptr<MediaPlayer> player, WakeLock::Hold wakeHold);
