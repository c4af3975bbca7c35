#pragma once

namespace vorrik {

// Writes the picture of the cells the player has walked (Map<level>.dat in the user folder)
// and queues the confirmation sound.
void WriteMapFile();

}  // namespace vorrik
