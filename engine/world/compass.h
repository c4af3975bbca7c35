#pragma once
#include <cstdint>
#include <string>

namespace vorrik {

// The compass quadrant of the facing (90-degree sectors centred on east, north, west and
// south; a boundary belongs to the quadrant counter-clockwise of it): its upper-case
// word, the facing's offset from its centre times 33.333333 (positive when the compass
// point lies to the right) and its compass sound. Also fills the wall flags and the
// display window of the player's surroundings. A facing of 360 or more is first brought
// into 0..359 in the player's facing.
void ComputeWallIndicators(float& facing, std::string& compassWord, int32_t& offset,
                           std::string& compassSound);

// Turns a point of the sighted display's picture (width by height) with the picture, so
// that the compass word shown (World.CompassWord) points up.
void TurnWithCompass(int32_t& x, int32_t& y, int32_t width, int32_t height);

}  // namespace vorrik
