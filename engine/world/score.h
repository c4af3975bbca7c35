#pragma once
#include <cstdint>

namespace vorrik {

// Adds to the player's score; the first time the score passes the cheat-code threshold,
// the cheat-code list is written to the user folder unless it is there already. A score
// beyond the 32-bit range is logged as an overflow and leaves the score unchanged.
void AddScore(int32_t points);

// Adds points scaled by the difficulty chosen against the middle one, whole points only.
// With no middle difficulty nothing is added; a scaled score past the 32-bit range is an
// overflow error for the caller to skip.
void AddScoreByDifficulty(double points);

}  // namespace vorrik
