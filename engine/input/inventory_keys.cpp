#include "engine/input/inventory_keys.h"

namespace vorrik {

// Placeholder: the inventory's browse keys land with their own issue.
void InventoryKeys(KeyContext&) {}

}  // namespace vorrik
