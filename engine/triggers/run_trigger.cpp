#include "engine/triggers/run_trigger.h"

namespace vorrik {

// Placeholder: the trigger interpreter lands with its own issue; no chain runs yet.
void RunTrigger(int32_t trigger, int32_t sourceKind, int32_t sourceRow, int32_t attribute) {}

}  // namespace vorrik
