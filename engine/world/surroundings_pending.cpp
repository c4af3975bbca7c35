#include "engine/world/surroundings.h"

namespace vorrik {

// Placeholders until the listening slots, cell-change effects, step echoes, sighted
// display and navigation cues land; the walking and turning steps already call them.
void FindOpenDirections(float facing, float x, float y) {}
void OnPlayerCellChanged(float x, float y) {}
void ScheduleStepEchoes() {}
void UpdateMapDisplay(bool force) {}
void RefreshPlayerView(bool force) {}
int32_t AnnounceSurroundings(float facing, float x, float y, bool automatic) {
    return 0;
}

}  // namespace vorrik
