#pragma once
#include <cstdint>
#include <string>

namespace vorrik {

// The save slots' file in the user folder: per slot a line "id,level" and the re-entry
// save numbers of levels 1 to 32, one a line.
inline constexpr const char* kSaveSlotsFileName = "Saveslots.dm";

// Sizes the slot table to rows 0..SaveSlotCount, all 0, then reads the slots' file; a
// missing or short file leaves the remaining values 0. A file that is not whole and of the
// slots' form (empty, cut short, an item that is no number) is read as far as it goes and
// said in one box; the saves no slot refers to then count as left over only after a whole
// file was read, or when none is there (Data.SaveSlotsRead).
void ReadSaveSlots();

// Whether a slot may be stored: false, after the box "Save slots not saved. <file>:
// <reason>.", when the slots' file stands there but was refused on reading or cannot be
// read now. It may hold the player's slots: neither it nor a slot's saved game is then
// written over.
bool MayStoreSaveSlots();

// Slot `slot` takes the game in play (row 0's id and save numbers, the current level);
// then the slots' file is rewritten atomically. False, after a box that says so, when the
// file was not written or may not be (MayStoreSaveSlots).
bool StoreSaveSlot(int32_t slot);

// The game in play (row 0) takes the id, level and save numbers of slot `slot`.
void LoadSaveSlot(int32_t slot);

// Starts a new game's record in row 0: level 1, no re-entry saves, and the smallest
// positive id that no slot holds.
void NewSaveRecord();

// Deletes from the user folder each re-entry save (a name SG<digits>-<digits>.dm in any
// case) that no slot refers to; every other file stays.
void DeleteOrphanSaves();

// The re-entry save of game `id`, number `number`: "SG<id>-<number>.dm".
std::string ReentrySaveName(int32_t id, int32_t number);

}  // namespace vorrik
