#include "engine/input/walk_keys.h"

namespace vorrik {

// Placeholder until the walk keys land: no activity is handled yet.
bool RunWalkKeyActivity(int keyReference) {
    return false;
}
void QueueLeftQuarterTurn() {}
void QueueRightQuarterTurn() {}

}  // namespace vorrik
