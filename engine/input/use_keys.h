#pragma once
#include "engine/input/key_dispatch.h"

namespace vorrik {

// The inventory, using and examining objects, the level script's keys: 2, 3, 80,
// 100 to 179.
void UseActivity(int activity, KeyContext& key);

}  // namespace vorrik
