#pragma once

namespace vorrik {

// Trigger interpreter.
struct TriggerState {};

extern TriggerState Triggers;

}  // namespace vorrik
