#pragma once
#include <string>

#include "engine/input/builder_keys.h"

namespace vorrik {

inline constexpr const char* kLeaveQuestion =
    "Exiting level building mode.  Would you like to save your work?";

// The save question before the level in hand is left: Yes saves it (and says so), No gives
// the work up. False when the level is not to be left: the question was cancelled or the
// save failed.
bool OfferSave(const std::string& question);

// The builder's level-file commands: Alt+C a new empty level, Alt+L open a level for
// building (Alt+Shift+L for play), Alt+S save, Alt+E leave level-building mode, and code
// 801 to give the level in hand another number.
BuilderEnd BuilderNewLevel(KeyContext& key);
BuilderEnd BuilderOpenLevel(KeyContext& key);
BuilderEnd BuilderSaveLevel(KeyContext& key);
BuilderEnd BuilderLeaveLevel(KeyContext& key);
BuilderEnd BuilderRenumberLevel(KeyContext& key);

// Gives up the rows of the level in hand before another level is loaded in its place: the
// loops of its monsters and objects stop, and its trigger, monster and object counts
// become 0.
void ZeroLevelCounts();

// Empties the level in hand: its monsters and objects (their loops stopped), its trigger
// rows, its start and resume labels, its keystroke trigger labels and the trigger labels
// of its regions (which keep their names and bits).
void ClearLevelContents();

// Before the player's quit (the quit key, Alt+F4, the window's close): with unsaved work
// in the level builder, Alt+E's question; Yes saves the level and No leaves the work.
// False when the quit is not to go on: the question was cancelled or the save failed.
bool ConfirmQuitWithBuilderWork();

}  // namespace vorrik
