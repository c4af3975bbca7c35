#pragma once
#include <cstdint>

namespace vorrik {

// A mover (a monster row, 0 the player) went from the old to the new cell: runs the
// exit triggers of the regions left and then the entry triggers of those entered, keeps
// the player's ground height, and runs the area-collision trigger while the player is
// below ground.
void CheckRegions(float oldX, float oldY, float newX, float newY, int32_t mover);

}  // namespace vorrik
