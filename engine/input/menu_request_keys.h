#pragma once
#include "engine/input/key_dispatch.h"

namespace vorrik {

// Options, save, sound help and high scores (51, 54, 65, 66): the request the game loop
// serves on its next turn, with the menu state set.
void MenuRequestActivity(int activity, KeyContext& key);

}  // namespace vorrik
