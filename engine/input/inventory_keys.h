#pragma once
#include "engine/input/key_dispatch.h"

namespace vorrik {

// The inventory's browse keys while InventoryMode is set.
void InventoryKeys(KeyContext& key);

}  // namespace vorrik
