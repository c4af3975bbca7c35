#pragma once

namespace vorrik {

// The sighted display of the main window, drawn only when the display option is on.

// The compass letter, the wall squares and the player's marker (force: every square drawn
// again, even where no wall flag changed).
void UpdateMapDisplay(bool force);
// Sets the five wall squares of the sighted display from the wall flags.
void ShowWallIndicators();

}  // namespace vorrik
