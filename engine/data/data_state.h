#pragma once
#include <cstdint>
#include <string>

#include "engine/data/level_map.h"
#include "engine/data/scrambler.h"

namespace vorrik {

// Game data and persistence: world tables, level map, files.
struct DataState {
    // The level map's cell words and the path grid's arrows, same bounds; the map's
    // width and height count the outer ring of cells.
    CellGrid LevelMap;
    CellGrid PathGrid;
    float MapWidth = 0;
    float MapHeight = 0;

    // The key of the game's data files, built from the game identity at start-up.
    ScrambleKey DataKey;
    // Running sum of the scrambled codes of the lines scrambled or unscrambled so far.
    int32_t ScrambleCheckValue = 0;

    // The game definition reader: the line read ahead and not yet used (after its "]",
    // comment still attached), its number, the last raw line and the lines taken.
    std::string PendingDefinitionText;
    float PendingDefinitionNumber = 0;
    std::string LastDefinitionLine;
    int32_t DefinitionLineCount = 0;
    bool DefinitionWarnings = false;   // a warning went to game.log
    bool DefinitionScrambled = false;  // game.dm was read through its plain copy
};

extern DataState Data;

}  // namespace vorrik
