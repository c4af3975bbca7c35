#pragma once
#include <cstdint>
#include <string>

namespace vorrik {

struct WeaponRecord;

// The game step's combat stretches: the player's shots, the monsters' attacks and the
// shots in flight.
void PlayerFiringStep();
void MonsterAttacksStep();
void ProjectilesStep();
// Frees every slot of a shot in flight (a level change ends them).
void FreeProjectileSlots();

// The first free projectile slot (1 to 20), 0 when all are busy.
int32_t FreeProjectileSlot();
// A shot that advances one step per move (with or without a carrier object).
bool IsFlyingShot(const WeaponRecord& w);
// Starts the weapon's shot sound at (x, y, z) on a new carrier object of type 98 and
// answers the object row (0 when the object table is full).
int32_t CreateShotCarrier(const WeaponRecord& w, float x, float y, float z);

// A monster's shot missing its aim, by the first rule of its weapon that applies: 1 a
// silent flying shot, 2 a shot with a carrier, 3 an exploding shot, 4 any other. The
// heading turns to the side (-1 clockwise, +1); r1 and r2 are the random numbers of rules 1
// and 3; d is the distance to the target.
int32_t AimErrorRule(const WeaponRecord& w);
struct ShotAim {
    float heading = 0;
    float reach = 0;
    float rangeLeft = 0;
};
void ApplyAimError(const WeaponRecord& w, float d, float side, float r1, float r2, ShotAim& aim);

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
