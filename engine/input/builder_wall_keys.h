#pragma once
#include "engine/input/builder_keys.h"

namespace vorrik {

// The builder's wall keys: B removes a wall and V builds one, in the cell ahead, or with
// exactly Alt and Ctrl in the player's own cell.
BuilderEnd BuilderBlastWall(KeyContext& key);
BuilderEnd BuilderAddWall(KeyContext& key);

}  // namespace vorrik
