#pragma once

namespace vorrik {

// The player's death test and the heartbeat of low health, run by the game step.
void PlayerDeathTest();
bool HeartbeatOn();
void HeartbeatStep();

}  // namespace vorrik
