#pragma once
#include "engine/input/key_dispatch.h"

namespace vorrik {

// The level builder's Alt commands; true lets the handler go on with its later layers.
bool BuilderAltCommand(KeyContext& key);
// The builder's Space marking and move-by-cell keys in level-building mode; true lets
// the handler go on with the activity.
bool BuilderMapKeys(KeyContext& key);

}  // namespace vorrik
