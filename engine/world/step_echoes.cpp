#include "engine/data/definition.h"
#include "engine/shell/shell.h"
#include "engine/shell/shell_state.h"
#include "engine/world/surroundings.h"
#include "engine/world/world_state.h"

namespace vorrik {

// Echoes come back from the open sides and from ahead; the game loop plays each when
// it is due on the wall clock. A closed side leaves an echo still pending as it was.
void ScheduleStepEchoes() {
    if (Def.StepEchoVolume < -5000 || Def.StepEchoOption != -1) return;
    float now = static_cast<float>(ClockSeconds());
    if (World.SlotOpenDirection[1] > 0) Shell.Turn.StepEchoDueLeft = now + 0.05f;
    if (World.SlotOpenDirection[5] > 0) Shell.Turn.StepEchoDueRight = now + 0.1f;
    if (World.SlotOpenDirection[3] > 0) Shell.Turn.StepEchoDueAhead = now + 0.05f;
}

}  // namespace vorrik
