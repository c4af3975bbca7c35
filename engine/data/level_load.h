#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/shell/upcalls.h"  // LevelLoadContext, ObjectToPlace

namespace vorrik {

// Loads a level file into the running world: mode 0 the level `level` (from the game
// folder, or the user folder when the level is in the user-level list), below 0 the full
// saved game and above 0 the re-entry save named by Data.SaveFileName. `level` takes the
// level number of the file's header. A full saved game is read whole first: a damaged
// one is refused with a box naming the file and what is wrong, nothing changes, and the
// result is false. Any other file that cannot be read twice ends the program, after a
// box and a record in error.log naming the level, the file and what was wrong.
bool LoadLevel(int32_t& level, int32_t mode);

// A level file as a mode-0 load reads it: its path and the key it is scrambled with.
struct LevelFileChoice {
    std::string path;  // "" for a name that would leave its folder
    std::string name;  // the file's name, without its folder
    int16_t key = 0;
    bool builderSave = false;  // the level builder's own save in the user folder
};
// The game's own file of `level`: <code>level<n>.dm in the user folder when the level is
// in the user-level list, in the game folder otherwise.
LevelFileChoice GameLevelFile(int32_t level);
// The file a load made by the level builder reads: its own save Level<n>.dm in the user
// folder when that is there (the file last saved), the game's file otherwise.
LevelFileChoice BuilderLevelFile(int32_t level);
// LoadLevel in mode 0, reading `file` in place of the game's own file.
void LoadLevelFrom(int32_t& level, const LevelFileChoice& file);

// The key of the shipped level files, derived from the data key.
int16_t ShippedLevelKey();

// The label of a level loaded for play: " 9 Shutdown" for the label Shutdown on level 9.
std::string LevelPrefixed(const std::string& label);

}  // namespace vorrik
