#pragma once
#include <cstdint>

namespace vorrik {

// One movement tick of monster m that sees the player: toward the player, or away when
// it flees, with the difficulty's sidesteps and the turns around obstructions.
void ChaseStep(int32_t m, float step);

}  // namespace vorrik
