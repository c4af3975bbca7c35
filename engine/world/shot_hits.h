#pragma once
#include <cstdint>
#include <string>

namespace vorrik {

// What a shot's test tells its move to do next.
enum class ShotOutcome { Go, Stop, Blast };
// Which tests a step of a shot asks for.
enum class ShotTest {
    Walls,   // the wall test after every step
    Bodies,  // the player, the monsters and the objects, in that order
    Blast,   // the blast at the working point (the slot is already free)
};
// One move of a shot as its tests see it.
struct ShotMove {
    int32_t slot = 0;
    int32_t weapon = 0;
    float x = 0, y = 0, z = 0;                    // the working point
    float beforeX = 0, beforeY = 0, beforeZ = 0;  // the point before the latest step
    float covered = 0;                            // the distance of this move so far
    float hitRadius = 0;
    std::string hitSound;
    bool hit = false;        // something was hit during this move
    bool playerHit = false;  // the player was hit during this move
};
// The hit tests and the blast of a shot's step.
ShotOutcome ShotHitTests(ShotMove& move, ShotTest test);

}  // namespace vorrik
