#include "engine/start/interval_gates.h"

namespace vorrik {

// Placeholder until the game loop's interval passes land.
void ResetIntervalGates() {}

}  // namespace vorrik
