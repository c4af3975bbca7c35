#pragma once
#include "engine/input/key_dispatch.h"

namespace vorrik {

// Weapon choice (activities 201 to 299) and the fire key (6).
void WeaponKeyActivity(int activity, KeyContext& key);

}  // namespace vorrik
