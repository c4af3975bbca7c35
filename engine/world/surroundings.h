#pragma once
#include <cstdint>

namespace vorrik {

// What the player hears of the surroundings after a step or a turn: the listening
// slots (which may fire a turn armed at the next opening), the effects of entering a
// cell, the step echoes, the sighted display and the navigation cue.
void FindOpenDirections(float facing, float x, float y);
void OnPlayerCellChanged(float x, float y);
void ScheduleStepEchoes();
void UpdateMapDisplay(bool force);
void RefreshPlayerView(bool force);
int32_t AnnounceSurroundings(float facing, float x, float y, bool automatic);

}  // namespace vorrik
