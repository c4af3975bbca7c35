#pragma once
#include <cstdint>
#include <string>

#include "engine/input/builder_keys.h"

namespace vorrik {

// The builder's cursor: the player's position moved through the map without the game's
// walking rules, and what the player's cell holds.

// Alt+K and Alt+I move one row south or north before the Alt dispatch, while the new
// row stays in the map; other keys are left alone.
void BuilderRowMove(const KeyContext& key);
// Alt+Home, End, Page Up, Page Down: to the first or last column or row.
BuilderEnd BuilderJumpToEdge(KeyContext& key);
// Alt+J: to typed coordinates (positions, not cell numbers).
BuilderEnd BuilderRelocate(KeyContext& key);
// Alt+F12: move-by-cell mode on or off; with Ctrl or Shift, which types a step speaks.
BuilderEnd BuilderCellMoveSwitch(KeyContext& key);
// Alt+Q: the cell status box.
BuilderEnd BuilderCellStatus(KeyContext& key);

// The move-by-cell keys (arrows and I, K, J, L, whatever the modifiers): true when the
// key was one of them and its handling ends.
bool CellMoveKey(int keyCode);
// One whole cell on; refused silently at the map's edge, never at a wall. Speaks the
// types of the new cell that SpokenRegionTypes lets through and its coordinates.
void cellMove(int32_t dx, int32_t dy);

// The cell's types that `mask` lets through, each after a blank: " Restricted
// Placement", " Exclusion Region", " wall", then the used regions' names in row order.
std::string CellTypeText(int32_t cell, int32_t mask);
// The player's cell lies in the level map.
bool PlayerCellInMap();

}  // namespace vorrik
