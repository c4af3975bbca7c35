#pragma once

#include "engine/data/world_tables.h"
#include "engine/triggers/run_trigger.h"
#include "engine/triggers/trigger_state.h"

namespace vorrik {

// Event timers: waits and delayed runs.
void WaitSecondsRow(TriggerRun& run, TriggerRecord& row);  // 14 WAITSECONDS, EVENTTIMERINSECONDS

// Runs the trigger chains of the event timers that have come due.
void FireDueEventTimers();

// Runs the chain of a slot with the context of the run that armed it; `slot` is a copy,
// since the chain may load a level, which replaces the table. False when it did: the slots
// are then the new level's, and the caller frees none.
bool RunEventTimerChain(const EventTimerSlot& slot);
// Frees the slot after its chain and clears the delayed-run context.
void FreeEventTimer(long slot);

}  // namespace vorrik
