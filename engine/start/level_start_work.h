#pragma once
#include <cstdint>

#include "engine/shell/upcalls.h"  // LevelLoadContext

namespace vorrik {

// The level-start work of a load that belongs to this layer, which the level loader
// reaches through its upcalls (see upcalls.h).

// Before the file: the game step's pass gates start over and the monsters' sounds stop.
void StopLevelPlay();
// Moves the old level's inventory objects to rows 1..k and returns k.
int32_t CarryInventory(int32_t oldCount);
// Keeps the old trigger rows the carried objects' chains reach, moved to rows 1..m (every
// other old row dropped); returns m.
int32_t KeepCarriedChains(const LevelLoadContext& load, int32_t oldCount, int32_t carried);
// After the file: the ambience, the level's start or resume chain, the player's view.
void StartPlay(const LevelLoadContext& load);

}  // namespace vorrik
