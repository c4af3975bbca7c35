#pragma once
#include <cstdint>

#include "engine/input/key_dispatch.h"

namespace vorrik {

// Weapon choice (activities 201 to 299) and the fire key (6).
void WeaponKeyActivity(int activity, KeyContext& key);

// The wind-up of a charged throw, by a key or the joystick's fire button: the charge sound
// starts, and the throw's distance grows with the time from now.
void StartWeaponCharge();

// Makes weapon w the one in hand. A toggled fire belongs to the weapon it was switched on
// for: choosing another weapon ends it.
void ChooseWeapon(int32_t w);

}  // namespace vorrik
