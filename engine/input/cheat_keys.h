#pragma once
#include "engine/input/key_dispatch.h"

namespace vorrik {

// Cheat-code entry and the cheat-code list: 50, 60.
void CheatActivity(int activity, KeyContext& key);

}  // namespace vorrik
