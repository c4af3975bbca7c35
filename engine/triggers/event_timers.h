#pragma once

#include "engine/data/world_tables.h"
#include "engine/triggers/trigger_run.h"

namespace vorrik {

// Event timers: waits and delayed runs.
void WaitSecondsRow(TriggerRun& run, TriggerRecord& row);  // 14 WAITSECONDS, EVENTTIMERINSECONDS

// Runs the trigger chains of the event timers that have come due.
void FireDueEventTimers();

}  // namespace vorrik
