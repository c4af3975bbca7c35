#include "engine/input/weapon_keys.h"

namespace vorrik {

// Placeholder: the weapon keys land with their own issue.
void WeaponKeyActivity(int, KeyContext&) {}

}  // namespace vorrik
