#pragma once

#include "engine/data/world_tables.h"
#include "engine/triggers/run_trigger.h"
#include "engine/triggers/trigger_state.h"

namespace vorrik {

// Event timers: waits and delayed runs.
void WaitSecondsRow(TriggerRun& run, TriggerRecord& row);  // 14 WAITSECONDS, EVENTTIMERINSECONDS

// Runs the trigger chains of the event timers that have come due.
void FireDueEventTimers();

// Fires slot `i`: frees it, then runs its chain with the context of the run that armed it,
// holding the slot's number from the chain's own timer rows until the chain ends, and
// clears the context after. False when the chain loaded a level (the slots are then the
// new level's).
bool FireEventTimer(long i);

}  // namespace vorrik
