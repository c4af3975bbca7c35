#pragma once

namespace vorrik {

// Puts every subsystem's state back to its start values and installs the upcalls of
// engine/shell/upcalls.h; the program and every test start from it.
void ResetEngineState();

}  // namespace vorrik
