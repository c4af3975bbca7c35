#pragma once
#include <cstdint>
#include <string>

namespace vorrik {

// For a weapon key's activity (201..299): the weapon it chooses in `weapon` and that
// weapon's name sound, when the player may choose it; otherwise weapon 0 and the sound
// of a weapon that cannot be chosen.
std::string WeaponName(int activity, int& weapon);

// Puts a carried object down where the player stands, with the drop sound. It is not
// picked up again until the player has left hearing range, its drop trigger runs, and
// the locator marks it (and switches itself off unless it stays on).
void DropObject(int32_t object);

}  // namespace vorrik
