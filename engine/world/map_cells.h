#pragma once
#include <cstdint>
#include <string>

#include "engine/data/level_map.h"  // the bits of a cell word

namespace vorrik {

// The path grid holds seven layers of four arrows: layer L uses bits 4L (east), 4L+1
// (north), 4L+2 (west) and 4L+3 (south). Layer 0 is the player's trail, 1..6 the
// monster paths.
constexpr int32_t kPathLayers = 7;

// Clears the layer's arrows in the cell and sets the arrow of the angle's sector,
// unless the angle is -1; a layer above 6 does nothing.
void SetPathArrow(int32_t layer, int32_t column, int32_t row, float angle);
// The path grid word of the cell holding (x, y); 0 outside the grid.
int32_t GetPathWord(float x, float y);
// True when the cell holding (x, y) has an arrow in the layer; heading gets its angle.
bool FindPathArrow(int32_t layer, float x, float y, float& heading);
// The player has just left the cell of (oldX, oldY): marks it visited and points its
// arrow of the current path layer toward the player's new cell.
void RecordPlayerTrail(float oldX, float oldY);

// The step sound (kind 0) or near-wall sound (other kinds) of the first region that the
// cell belongs to and that has a step sound; region 1's otherwise.
std::string RegionSoundForCell(int32_t cellWord, int kind);

// True when a monster or object stands on the spot for a mover (a monster row, minus an
// object row, or 0 for the player or a plain point); sets BlockerKind and BlockerIndex.
bool IsPositionBlocked(float x, float y, float z, int32_t mover, float radius);
// The rules of IsPositionBlocked one at a time, for an index over the blockers: whether
// anything can block the mover at all, and whether one monster or object row does.
bool MoverCanBeBlocked(int32_t mover);
bool MonsterBlocksSpot(long monster, float x, float y, float z, int32_t mover, float radius);
bool ObjectBlocksSpot(long object, float x, float y, float z, int32_t mover, float radius);

// Moves (x, y) and the player to the first free spot of the 3 x 3 pattern around it.
void FindFreeSpotNear(float& x, float& y);

}  // namespace vorrik
