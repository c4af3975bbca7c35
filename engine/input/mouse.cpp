#include "engine/input/mouse.h"

namespace vorrik {

// Placeholder: mouse input lands with its own issue.
void LoadMouseSetupFile() {}

}  // namespace vorrik
