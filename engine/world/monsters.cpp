#include "engine/world/monsters.h"

namespace vorrik {

// Placeholder: monster detection lands with its own issue.
void MonsterDetectionStep() {}

// Placeholder: monster detection lands with its own issue.
void DetectionRangeRecovery() {}

// Placeholder: the monster pass lands with its own issue.
void MonsterPassStep() {}

// Placeholder: monster movement lands with its own issue.
void MoveMonsters() {}

// Placeholder: monster sound placement lands with its own issue.
void UpdateMonsterSoundPlacement() {}

}  // namespace vorrik
