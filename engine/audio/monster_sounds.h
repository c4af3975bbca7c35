#pragma once
#include <cstdint>

namespace vorrik {

// Deletes the monster's two sounds (a handle of 999 or more is only cleared, not freed)
// and clears its sound timer.
void StopMonsterSounds(int32_t row);

}  // namespace vorrik
