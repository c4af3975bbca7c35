#pragma once
#include <cstdint>

namespace vorrik {

// The builder's small map tools, which work on the cell ahead of the player or on the
// player's own cell.

// The step of one cell toward a facing: north from 45 to 135 degrees, west up to 225,
// south up to 315, east up to 360 and below 45; no step outside 0 to 360.
void FacingToStep(float angle, int32_t& stepX, int32_t& stepY);

// Removes the wall of the cell ahead, with the crumble sound; refuses with a box where
// the cell is open or too near the edge, and in level-building mode asks before opening
// a passage into another.
void BlastWallAhead();
// Puts a wall into the cell ahead, unless it already counts as wall.
void AddWallAhead();
// Speaks the column and then the row of the player's cell.
void SpeakCellCoordinates();

// Makes the current level an empty map of one cell, (1, 1), without a wall, with the
// player in its middle, and enters level-building mode: no monsters, objects or trigger
// rows, and no level start, resume or keystroke labels.
void NewEmptyLevel();

// The set-up module of the builder's set-up commands; it has nothing to set up.
void RunSetupModule();

}  // namespace vorrik
