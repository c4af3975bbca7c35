#pragma once

namespace vorrik {

// The game step's combat stretches: the player's shots, the monsters' attacks and the
// shots in flight.
void PlayerFiringStep();
void MonsterAttacksStep();
void ProjectilesStep();
// Frees every slot of a shot in flight (a level change ends them).
void FreeProjectileSlots();

}  // namespace vorrik
