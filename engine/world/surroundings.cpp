#include "engine/world/surroundings.h"

namespace vorrik {

// Placeholder: the listening slots land with their own issue.
void FindOpenDirections(float facing, float x, float y) {}

// Placeholder: the cell-change effects land with their own issue.
void OnPlayerCellChanged(float x, float y) {}

// Placeholder: the regions land with their own issue.
void CheckRegions(float oldX, float oldY, float newX, float newY, int32_t mover) {}

// Placeholder: the step echoes land with their own issue.
void ScheduleStepEchoes() {}

// Placeholder: the sighted display lands with its own issue.
void UpdateMapDisplay(bool force) {}

// Placeholder: the view refresh lands with its own issue.
void RefreshPlayerView(bool force) {}

// Placeholder: the navigation cues land with their own issue.
int32_t AnnounceSurroundings(float facing, float x, float y, bool automatic) {
    return 0;
}

}  // namespace vorrik
