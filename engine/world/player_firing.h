#pragma once

namespace vorrik {

// The game step's stretch of the player's shots: while fire is on and the weapon in hand is
// ready, its ammunition is spent, its fire triggers run and the shot takes a projectile
// slot; a charge held too long lapses.
void PlayerFiringStep();

}  // namespace vorrik
