#include "engine/triggers/event_timers.h"

namespace vorrik {

// Placeholders until these rows are built: each counts as a bad row type.
void WaitSecondsRow(TriggerRun& run, TriggerRecord& row) {
    RowNotBuilt(run);
}

// Placeholder: the event timers come with their own issue.
void FireDueEventTimers() {}

}  // namespace vorrik
