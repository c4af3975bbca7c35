#pragma once
#include <cstdint>
#include <string>

namespace vorrik {

// Loads a level file into the running world: mode 0 the level `level` (from the game
// folder, or the user folder when the level is in the user-level list), below 0 the full
// saved game and above 0 the re-entry save named by Data.SaveFileName. `level` takes the
// level number of the file's header. A file that cannot be read twice ends the program.
void LoadLevel(int32_t& level, int32_t mode);

// The key of the shipped level files, derived from the data key.
int16_t ShippedLevelKey();

// The label of a level loaded for play: " 9 Shutdown" for the label Shutdown on level 9.
std::string LevelPrefixed(const std::string& label);

}  // namespace vorrik
