#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "engine/data/definition_table.h"

namespace vorrik {

// The game definition open for reading: the lines of game.dm (or of its plain copy)
// still to be taken, and the warnings log with the warnings not yet written to it.
struct DefinitionInput {
    std::vector<std::string> Lines;
    std::size_t Next = 0;
    std::string LogPath;
    std::string Warnings;
};

// The value of the definition line numbered `line`, or `defaultValue` when the file has
// no such line at this point. Calls come in ascending order of line number; a list asks
// for the same number again for each entry.
std::string ReadDefinitionLine(DefinitionInput& input, float line, const std::string& defaultValue);

// Stores a value read from the file into the line's setting (single-valued lines and
// the lines of several fields; lists are read by ReadGameDefinition).
void StoreDefinitionValue(const DefinitionLine& entry, const std::string& value);

// The start-up read of game.dm: fills Def from the game folder's game.dm (plain, or
// scrambled under Data.DataKey), writes game.log in the user folder, puts the title on
// the main window. The game code must equal `identityCode`. Every fatal fault shows
// its message and ends the program.
void ReadGameDefinition(const std::string& identityCode);

}  // namespace vorrik
