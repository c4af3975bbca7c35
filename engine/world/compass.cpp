/*
 * Turns the facing into one of four compass quadrants and derives from it the walls around the
 * player, the compass sound with its offset, and the map window to display. The kQuadrants table
 * holds the steps for each quadrant, so a single loop serves all four. TurnWithCompass rotates
 * display points by the word in World.CompassWord.
 */
#include "engine/world/compass.h"

#include <cmath>

#include "engine/base/numbers.h"
#include "engine/data/definition.h"
#include "engine/world/geometry.h"
#include "engine/world/world_state.h"

namespace vorrik {
namespace {

struct Quadrant {
    const char* word;
    int aheadX, aheadY;          // one cell ahead
    int leftX, leftY;            // one cell to the left
    int minX, maxX, minY, maxY;  // display window around the player's cell
};

// East, north, west, south, as the compass sounds are listed.
constexpr Quadrant kQuadrants[4] = {
    {"EAST", 1, 0, 0, 1, 0, 2, -1, 2},
    {"NORTH", 0, 1, -1, 0, -1, 2, 0, 2},
    {"WEST", -1, 0, 0, -1, -1, 1, -1, 2},
    {"SOUTH", 0, -1, 1, 0, -1, 2, -1, 1},
};

}  // namespace

void ComputeWallIndicators(float& facing, std::string& compassWord, int32_t& offset,
                           std::string& compassSound) {
    // Wraps both the caller's facing and the shared one, rounding to whole degrees: 365.4 becomes
    // 5.
    if (facing >= 360) {
        World.DirectionFacing = static_cast<float>(RoundToInt32(facing) % 360);
        facing = World.DirectionFacing;
    }
    // Quadrants are centred on the axes. Facing 100 gives 1, north, with offset 333; facing 350
    // gives 4, which wraps to east, with offset -333.
    double q = std::isfinite(facing) ? Int((facing + 45.0) / 90) : 0;
    offset = RoundToInt32((facing - 90 * q) * 33.333333);
    // The second fmod brings negative quadrants into 0 to 3: -1 becomes 3, south.
    int index = static_cast<int>(std::fmod(std::fmod(q, 4) + 4, 4));
    const Quadrant& k = kQuadrants[index];
    compassWord = k.word;
    compassSound = Def.WallIndicatorSounds[index + 1];

    float x = World.PlayerX, y = World.PlayerY;
    // Left, front-left, ahead, front-right, right.
    const int along[6] = {0, 0, 1, 1, 1, 0};
    const int side[6] = {0, 1, 1, 0, -1, -1};
    for (int i = 1; i <= 5; ++i) {
        World.WallFlags[i] = IsWall(x + along[i] * k.aheadX + side[i] * k.leftX,
                                    y + along[i] * k.aheadY + side[i] * k.leftY);
    }
    // A diagonal between two walls counts as closed, even if its own cell is open.
    if (World.WallFlags[1] && World.WallFlags[3]) World.WallFlags[2] = true;
    if (World.WallFlags[5] && World.WallFlags[3]) World.WallFlags[4] = true;

    int32_t x0 = RoundToInt32Clamped(Int(x)), y0 = RoundToInt32Clamped(Int(y));
    World.DisplayMinX = x0 + k.minX;
    World.DisplayMaxX = x0 + k.maxX;
    World.DisplayMinY = y0 + k.minY;
    World.DisplayMaxY = y0 + k.maxY;
}

void TurnWithCompass(int32_t& x, int32_t& y, int32_t width, int32_t height) {
    // An empty word counts as north, which leaves the point unchanged. For east with width 10, the
    // point (1, 2) becomes (8, 1).
    switch (World.CompassWord.empty() ? 'N' : World.CompassWord[0]) {
        case 'E': {
            int32_t t = x;
            x = width - y;
            y = t;
            break;
        }
        case 'W': {
            int32_t t = x;
            x = y;
            y = height - t;
            break;
        }
        case 'S':
            x = width - x;
            y = height - y;
            break;
        default:
            break;
    }
}

}  // namespace vorrik
