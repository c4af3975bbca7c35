#pragma once
#include <cstdint>

namespace vorrik {

struct WeaponRecord;

// What the player's shots, the monsters' attacks and the shots in flight share: the
// projectile slots and the carrier objects that fly with a shot.

// Frees every slot of a shot in flight (a level change ends them).
void FreeProjectileSlots();

// The first free projectile slot (1 to 20), 0 when all are busy.
int32_t FreeProjectileSlot();
// A shot that advances one step per move (with or without a carrier object).
bool IsFlyingShot(const WeaponRecord& w);
// Starts the weapon's shot sound at (x, y, z) on a new carrier object of type 98 and
// answers the object row (0 when the object table is full).
int32_t CreateShotCarrier(const WeaponRecord& w, float x, float y, float z);

}  // namespace vorrik
