#pragma once

namespace vorrik {

// The game step's monster stretches: noticing the player, the detection range's
// recovery, the monster pass, movement and the placement of their sounds.
void MonsterDetectionStep();
void DetectionRangeRecovery();
void MonsterPassStep();
void MoveMonsters();
void UpdateMonsterSoundPlacement();

}  // namespace vorrik
