#pragma once
#include <cstdint>

namespace vorrik {

// One movement tick of monster m along its movement word (paths, axes, compass, the
// player's trail), with its step length for the difficulty; a passive monster never
// tracks the trail.
void RoamingStep(int32_t m, float step, bool passive);

}  // namespace vorrik
