#pragma once

namespace vorrik {

// Makes the current level an empty map of one cell, (1, 1), without a wall, with the
// player in its middle, and enters level-building mode: no monsters, objects or trigger
// rows, and no level start, resume or keystroke labels.
void NewEmptyLevel();

}  // namespace vorrik
