#pragma once
#include <cstdint>

#include "engine/input/key_dispatch.h"

namespace vorrik {

// Pause, volumes, sound reset, load, weapon menu, quit, exit, leave the level, help and
// the speech adjusters: 4, 7, 8, 40, 42, 52, 55, 56, 59, 68, 77 to 79.
void GameFlowActivity(int activity, KeyContext& key);

// Loads the saved game "savegame<slot>.dm" of the user folder and makes the slot's game the
// one in play; the menu beep, and false, when the slot has no saved game; false, with the
// game in play unchanged, when the saved game is damaged.
bool LoadGameFromSlot(int32_t slot);

}  // namespace vorrik
