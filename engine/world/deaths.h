#pragma once
#include <cstdint>

namespace vorrik {

// What damage leads to: a monster that was hit wakes up and may flee or run its trigger; a
// dead monster drops what it carried and runs its death trigger once; the player's death
// ends the game or goes to the level's death trigger.
void OnMonsterAttacked(int32_t monster);
void MonsterKilled(int32_t monster, bool runTrigger);
void PlayerDied();

}  // namespace vorrik
