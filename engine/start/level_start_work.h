#pragma once

namespace vorrik {

// Gives the level loader the level-start work of the layers above it: random placement
// (world), the inventory carried into a new level with its trigger chains, and the start
// of play (ambience, the level's start or resume chain, the player's view).
void InstallLevelLoadHooks();

}  // namespace vorrik
