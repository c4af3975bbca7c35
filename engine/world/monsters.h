#pragma once

namespace vorrik {

// The game step's monster stretches: noticing the player, the detection range's
// recovery and the monster pass.
void MonsterDetectionStep();
void DetectionRangeRecovery();
void MonsterPassStep();

}  // namespace vorrik
