#pragma once
#include <cstdint>
#include <string>

namespace vorrik {

struct ObjectRecord;
struct WeaponRecord;

// The spoken answers of the report keys: a sound or a number queued at the announcement
// volume, in the centre.
void QueueAnnounced(const std::string& name);
void SayAnnounced(int32_t number);

// The row of the weapon in hand; nullptr when `CurrentWeapon` (which a script or the start
// weapon may set to any number) names no row of the weapon table.
const WeaponRecord* WeaponInHand();

// The rounds held of the ammunition the weapon in hand uses; false when it uses none, or a
// type the ammunition table does not hold.
bool AmmunitionInHand(int32_t& rounds);

// The object the locator has in focus while its row holds an object; nullptr otherwise.
const ObjectRecord* FocusedObjectRow();

}  // namespace vorrik
