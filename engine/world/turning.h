#pragma once

namespace vorrik {

// The game step's turning stretch: turns the player and then drops a single step that
// was not due in this game step.
void PlayerTurningStep();

}  // namespace vorrik
