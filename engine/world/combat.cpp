#include "engine/world/combat.h"

namespace vorrik {

// Placeholder: the player's firing lands with its own issue.
void PlayerFiringStep() {}

// Placeholder: monster attacks lands with its own issue.
void MonsterAttacksStep() {}

// Placeholder: projectile flight lands with its own issue.
void ProjectilesStep() {}

// Placeholder: projectile flight lands with its own issue.
void FreeProjectileSlots() {}

}  // namespace vorrik
