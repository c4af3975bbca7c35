#pragma once
#include <string>
#include <vector>

#include "engine/data/data_state.h"
#include "engine/world/map_cells.h"

namespace vorrik::testing {

// Lays out a level map from rows of text, the northmost row first: '#' is a wall cell,
// any other character an open one. The text includes the outer ring.
inline void LayOutMap(const std::vector<std::string>& rows) {
    long height = static_cast<long>(rows.size());
    long width = static_cast<long>(rows.front().size());
    Data.MapWidth = static_cast<float>(width);
    Data.MapHeight = static_cast<float>(height);
    Data.LevelMap.Allocate(width, height);
    Data.PathGrid.Allocate(width, height);
    for (long i = 0; i < height; ++i) {
        for (long c = 1; c <= width; ++c) {
            if (rows[i][c - 1] == '#') Data.LevelMap(c, height - i) = kWallBit;
        }
    }
}

}  // namespace vorrik::testing
