#pragma once
#include "engine/data/level_map.h"

namespace vorrik {

// Game data and persistence: world tables, level map, files.
struct DataState {
    // The level map's cell words and the path grid's arrows, same bounds; the map's
    // width and height count the outer ring of cells.
    CellGrid LevelMap;
    CellGrid PathGrid;
    float MapWidth = 0;
    float MapHeight = 0;
};

extern DataState Data;

}  // namespace vorrik
