#pragma once
#include <cstdint>

namespace vorrik {

// Adds to the player's score; the first time the score passes the cheat-code threshold,
// the cheat-code list is written to the user folder unless it is there already. A score
// beyond the 32-bit range is logged as an overflow and leaves the score unchanged.
void AddScore(int32_t points);

}  // namespace vorrik
