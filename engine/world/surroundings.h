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
// Takes the cue last queued out of the sound queue when it has not started and the walls
// around the spot it was chosen for have changed since; the next automatic cue is then
// chosen afresh.
void WithdrawStaleCue();

// The ambient loops of the eight compass octants, heard through the open listening
// slots; a forced update (or a step between a room and a passage) restarts them.
void UpdateAmbientSounds(bool force);
// Forgets the sound names of the eight ambient loops.
void ClearAmbientSlotNames();

// A mover (a monster row, 0 the player) went from the old to the new cell: runs the
// exit triggers of the regions left and then the entry triggers of those entered, keeps
// the player's ground height, and runs the area-collision trigger while the player is
// below ground.
void CheckRegions(float oldX, float oldY, float newX, float newY, int32_t mover);

// Sets the five wall squares of the sighted display from the wall flags.
void ShowWallIndicators();

}  // namespace vorrik
