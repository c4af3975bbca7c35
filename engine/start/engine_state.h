#pragma once

namespace vorrik {

// Puts every subsystem's state back to its start values; every test starts from it.
void ResetEngineState();

}  // namespace vorrik
