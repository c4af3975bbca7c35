#pragma once
#include <cstdint>

#include "engine/data/level_file.h"

namespace vorrik {

// One record line of the monster, object or trigger table, in the layout the record
// parsers read back.
void WriteMonsterRecord(LevelWriter& w, int32_t row);
void WriteObjectRecord(LevelWriter& w, int32_t row);
void WriteTriggerRecord(LevelWriter& w, int32_t row);

// The whole plain layout of a level file for the level mode, from the engine's state as it
// stands: a level (0), a full saved game (below 0) or a re-entry save (above 0). `level`
// is the number the header records. What a save changes in the world first (labels
// resolved, the start set to the player's place ...) is the caller's to do.
void WriteLevelSections(LevelWriter& w, int32_t level, int32_t mode);

}  // namespace vorrik
