#include "engine/triggers/event_timers.h"

namespace vorrik {

// Placeholder: event timers lands with its own issue.
void FireDueEventTimers() {}

}  // namespace vorrik
