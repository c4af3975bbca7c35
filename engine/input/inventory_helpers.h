#pragma once
#include <string>

namespace vorrik {

// For a weapon key's activity (201..299): the weapon it chooses in `weapon` and that
// weapon's name sound, when the player may choose it; otherwise weapon 0 and the sound
// of a weapon that cannot be chosen.
std::string WeaponName(int activity, int& weapon);

}  // namespace vorrik
