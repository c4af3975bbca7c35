#pragma once

namespace vorrik {

// The game step's stretch of the shots in flight: each moves, with its carrier, and
// meets what it hits.
void ProjectilesStep();

}  // namespace vorrik
