#include "engine/world/ambience.h"

namespace vorrik {

// Placeholder: the directional ambient loops lands with its own issue.
void UpdateAmbientSounds(bool force) {}

// Placeholder: the directional ambient loops lands with its own issue.
void ClearAmbientSlotNames() {}

}  // namespace vorrik
