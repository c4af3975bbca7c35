#pragma once
#include <cstdint>

namespace vorrik {

// How region triggers run a trigger chain: the trigger interpreter's entry point unless
// something else is put in its place (tests listen here for which chain was asked for).
using TriggerRunner = void (*)(int32_t trigger, int32_t sourceKind, int32_t sourceRow,
                               int32_t attribute);
extern TriggerRunner RegionTriggerRunner;

}  // namespace vorrik
