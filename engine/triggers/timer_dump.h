#pragma once

namespace vorrik {

// Writes one line per armed event timer into DebugTimers.txt in the user folder (slot,
// seconds until due, the chain's label, who armed it) and opens the file in the text
// editor without waiting. Raises EngineError, before any editor starts, when the file
// cannot be written.
void DumpEventTimers();

}  // namespace vorrik
