#pragma once
#include <cstdint>

namespace vorrik {

struct WeaponRecord;

// The game step's stretch of the monsters' attacks: each armed monster that is ready
// shoots at the player or at a monster of the other side.
void MonsterAttacksStep();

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

}  // namespace vorrik
