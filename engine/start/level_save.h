#pragma once
#include <cstdint>

namespace vorrik {

// Writes the running world as a level file, scrambled in memory with the user-level key
// (no plain copy is written): mode 0 the level "Level<n>.dm", below 0 the full saved game
// named by Data.SaveFileName, above 0 a new re-entry save "SG<id>-<r>.dm" of the current
// level, whose number the game in play then records. Level 0 is always written as a level. The file
// in the user folder is replaced only by a complete new one. False, after the box "Level not
// saved.", when the save was not written; nothing then confirms it.
bool SaveLevel(int32_t level, int32_t mode);

// True in the level builder when the level in hand is not as the builder last read or
// wrote it: the level file a save would write now differs from that one.
bool BuilderWorkUnsaved();
// Notes the level in hand as the builder's unchanged work: a load for building has just
// read it.
void NoteBuilderLevelUnchanged();

// The save command for slot `slot`: the full saved game "savegame<slot>.dm" of the
// current level, and then, only when it was written, the slot records the game in play.
// True when both were written; nothing is written when the slots may not be stored
// (MayStoreSaveSlots).
bool SaveGameInSlot(int32_t slot);

}  // namespace vorrik
