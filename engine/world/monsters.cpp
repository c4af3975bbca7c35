#include "engine/world/monsters.h"

namespace vorrik {

// Placeholder: monster detection lands with its own issue.
void MonsterDetectionStep() {}

// Placeholder: monster detection lands with its own issue.
void DetectionRangeRecovery() {}

// Placeholder: the monster pass lands with its own issue.
void MonsterPassStep() {}

}  // namespace vorrik
