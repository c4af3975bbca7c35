#pragma once

namespace vorrik {

// Runs the trigger chains of the event timers that have come due.
void FireDueEventTimers();

}  // namespace vorrik
