#pragma once

namespace vorrik {

// The game step's objects pass: every object falls, is dragged, closes, sounds and meets
// the player or a monster near it, and the object locator's focus follows.
void UpdateObjects();

}  // namespace vorrik
