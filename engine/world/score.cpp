/*
 * Adds points to the player's score in a wider type, so the range check comes before the stored
 * value changes; difficulty scaling ends in that same addition.
 */
#include "engine/world/score.h"

#include <cstdint>

#include "engine/base/engine_error.h"
#include "engine/base/numbers.h"
#include "engine/data/definition.h"
#include "engine/platform/files.h"
#include "engine/shell/shell.h"
#include "engine/world/world_state.h"

namespace vorrik {

void AddScore(int32_t points) {
    int32_t old = World.Points;
    // Summing in 64 bits keeps the addition itself from overflowing before the check.
    int64_t sum = static_cast<int64_t>(old) + points;
    // A score beyond the 32-bit range is logged and the score stays as it was.
    if (sum > INT32_MAX || sum < INT32_MIN) {
        LogError("AddScore", EngineError(kErrOverflow, "Overflow"));
        return;
    }
    World.Points = static_cast<int32_t>(sum);
    int64_t threshold = Def.CheatCodePoints;
    if (old < threshold && threshold < sum &&
        !FileExists(Shell.Folders.UserFolder + "CheatCodes.TXT"))
        WriteCheatCodesFile();
}

void AddScoreByDifficulty(double points) {
    if (Shell.Game.NormalExperienceLevel == 0) return;
    // Dividing as double keeps the fraction: level 3 against 2 gives 1.5, so 5 points scale to 7.5
    // and 7 are added.
    const double factor =
        static_cast<double>(Shell.Game.ExperienceLevel) / Shell.Game.NormalExperienceLevel;
    AddScore(RoundToInt32(Int(factor * points)));
}

}  // namespace vorrik
