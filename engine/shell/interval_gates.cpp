#include "engine/shell/interval_gates.h"
#include "engine/shell/shell_state.h"

namespace vorrik {

void ResetIntervalGates() {
    for (float* gate :
         {&Shell.LastDetectionTime, &Shell.LastObjectsPassTime, &Shell.LastAimingPassTime,
          &Shell.LastMonsterPassTime, &Shell.LastMonsterMoveTime, &Shell.LastSoundPlacementTime,
          &Shell.LastSongCheckTime, &Shell.LastHeartbeatTime, &Shell.LastEventTimerTime})
        *gate = 0;
}

}  // namespace vorrik
