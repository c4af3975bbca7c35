#pragma once
#include <cstdint>

namespace vorrik {

// What the player hears of the surroundings after a step or a turn: the listening
// slots (which may fire a turn armed at the next opening), the effects of entering a
// cell, the step echoes, the sighted display and the navigation cue.
void FindOpenDirections(float facing, float x, float y);
void OnPlayerCellChanged(float x, float y);
// The regions the mover (0 the player, else a monster row) leaves and enters on its way
// from the old point to the new one.
void CheckRegions(float oldX, float oldY, float newX, float newY, int32_t mover);
void ScheduleStepEchoes();
void UpdateMapDisplay(bool force);
void RefreshPlayerView(bool force);
int32_t AnnounceSurroundings(float facing, float x, float y, bool automatic);

}  // namespace vorrik
