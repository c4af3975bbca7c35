#pragma once

namespace vorrik {

// The game step's armed charges: each counts down, or waits for its proximity fuse, and
// goes off.
void TimedObjectsStep();

}  // namespace vorrik
