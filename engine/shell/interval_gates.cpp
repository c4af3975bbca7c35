/*
 * Puts all of Shell.Gates back to its initial values in one assignment.
 */
#include "engine/shell/interval_gates.h"
#include "engine/shell/shell_state.h"

namespace vorrik {

void ResetIntervalGates() {
    Shell.Gates = {};
}

}  // namespace vorrik
