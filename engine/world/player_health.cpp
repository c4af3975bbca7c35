#include "engine/world/player_health.h"

namespace vorrik {

// Placeholder: the player's death lands with its own issue.
void PlayerDeathTest() {}

// Placeholder: the heartbeat lands with its own issue.
bool HeartbeatOn() {
    return false;
}

// Placeholder: the heartbeat lands with its own issue.
void HeartbeatStep() {}

}  // namespace vorrik
