#include "engine/world/deaths.h"

namespace vorrik {

// Placeholder: a hit monster's reactions land with the combat issue.
void OnMonsterAttacked(int32_t) {}

// Placeholder: a monster's death lands with the combat issue.
void MonsterKilled(int32_t, bool) {}

// Placeholder: the player's death lands with the combat issue.
void PlayerDied() {}

}  // namespace vorrik
