#pragma once

namespace vorrik {

// The game step's placement of the monsters' sounds: each monster's loop where it stands,
// its hit sounds, its marker on the sighted display and the alert for the nearest one.
void UpdateMonsterSoundPlacement();

}  // namespace vorrik
