#pragma once

namespace vorrik {

// Puts every subsystem's state back to its start values, the random generator back to its
// start seed, the last file error and the folder cache away, and installs the upcalls of
// engine/shell/upcalls.h; the program and every test start from it.
void ResetEngineState();

}  // namespace vorrik
