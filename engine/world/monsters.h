#pragma once
#include <cstdint>

namespace vorrik {

// Runs monster i's trigger for the event `bit`; a monster marked to trigger once forgets the
// event afterwards. False when the chain loaded another level, whose row i is another
// monster: the caller leaves the rows alone.
bool RunMonsterEvent(int32_t i, int32_t bit);

// The game step's monster stretches: noticing the player, the detection range's
// recovery and the monster pass.
void MonsterDetectionStep();
void DetectionRangeRecovery();
void MonsterPassStep();

}  // namespace vorrik
