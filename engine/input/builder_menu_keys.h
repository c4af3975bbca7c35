#pragma once
#include "engine/input/builder_keys.h"

namespace vorrik {

// The builder's command list menus.

// Code 377: the level-file command menu.
BuilderEnd BuilderLevelFileMenu(KeyContext& key);
// Alt+U: the main builder menu.
BuilderEnd BuilderMainMenu(KeyContext& key);

}  // namespace vorrik
