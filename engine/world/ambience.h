#pragma once

namespace vorrik {

// The directional ambient loops: placed around the player (force: even when the player
// has not moved), and their slot names cleared for a new level.
void UpdateAmbientSounds(bool force);
void ClearAmbientSlotNames();

}  // namespace vorrik
