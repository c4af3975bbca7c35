#pragma once

namespace vorrik {

// The player's options file "<GameCode>.ini" in the user folder, bound to the options of
// every subsystem and to script variables 1 to 10, which a game keeps between runs.

// Sets the options from the file, first installing the game's default copy when the file
// is missing; with neither file nothing changes. True when the file named the second voice
// (the secondary speech mode), which files of older versions lack.
bool LoadUserOptions();

// Writes the options file and queues the confirmation sound; a file that could not be
// written is logged and said instead (TellNotSaved).
void SaveUserOptions();

}  // namespace vorrik
