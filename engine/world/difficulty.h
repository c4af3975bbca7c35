#pragma once

namespace vorrik {

// The difficulty chosen against the middle one: damage to the player is multiplied by it,
// damage to monsters divided by it. A middle difficulty of 0 raises a division-by-zero
// error, so that the statement reckoning with it is skipped.
double DifficultyFactor();

}  // namespace vorrik
