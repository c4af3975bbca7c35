#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace vorrik {

// The builder's text pictures of the level map, which a designer reads and edits in a
// text editor: one line per map row from the top row down, each the row number in two
// characters, one character per column, a blank and CR LF.

// UserFolder's "PathMap<path>.txt" and "RegionMap.txt".
std::string PathMapFile(int32_t path);
std::string RegionMapFile();

// The picture of one path-grid layer: "*" for a wall, else the cell's first arrow of
// the layer ("E", "N", "W", "S"), else a blank. A layer outside 0..6 shows walls only.
std::string PathMapText(int32_t path);
// The picture of the cells holding any of `bits`, under the heading line with `name`:
// "R" such a cell, "B" such a wall, "*" another wall, a blank anything else.
std::string RegionMapText(int32_t bits, const std::string& name);

// Write the pictures to their files, replacing earlier ones; an EngineError when the
// file cannot be written.
void WritePathMap(int32_t path);
void WriteRegionMap(int32_t bits, const std::string& name);

// Applies an edited region picture to the level map: after the heading line, each line
// is one row from the top down; every cell of a row read loses `bits`, "R" and "B" set
// them again, "*" and "B" add a wall. Rows without a line stay as they were.
void ReadRegionMap(int32_t bits, std::string_view picture);

}  // namespace vorrik
