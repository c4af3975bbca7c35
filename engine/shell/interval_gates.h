#pragma once

namespace vorrik {

// Sets the last-run times of the game step's interval passes to 0, so that every pass
// runs in the first game step of a level.
void ResetIntervalGates();

}  // namespace vorrik
