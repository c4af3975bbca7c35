/*
 * Yields a ratio read afresh from the shell's game state on each call.
 */
#include "engine/world/difficulty.h"

#include "engine/base/numbers.h"
#include "engine/shell/shell_state.h"

namespace vorrik {

double DifficultyFactor() {
    return CheckedDivide(Shell.Game.ExperienceLevel, Shell.Game.NormalExperienceLevel);
}

}  // namespace vorrik
