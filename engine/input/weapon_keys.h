#pragma once
#include "engine/input/key_dispatch.h"

namespace vorrik {

// Weapon choice (activities 201 to 299) and the fire key (6).
void WeaponKeyActivity(int activity, KeyContext& key);

// The wind-up of a charged throw, by a key or the joystick's fire button: the charge sound
// starts, and the throw's distance grows with the time from now.
void StartWeaponCharge();

}  // namespace vorrik
