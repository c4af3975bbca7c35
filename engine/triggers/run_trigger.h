#pragma once
#include <cstdint>

#include "engine/shell/upcalls.h"

namespace vorrik {

// Runs the trigger chain that starts at the row, for a source (a monster or object row, or
// none), with the attribute bit whose event set it off. Does nothing in level-building mode.
void RunTrigger(int32_t trigger, int32_t sourceKind, int32_t sourceRow, int32_t attribute);

}  // namespace vorrik
