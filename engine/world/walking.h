#pragma once

namespace vorrik {

// The game step's stretches that move the player, in the order the game loop calls them
// on every step of a running game (turning, engine/world/turning.h, comes between them).
// The step guard settles the walking state the activities left; walking takes a step
// when one is due.
void WalkingStepGuard();
void PlayerWalkingStep();

// A step was refused: plays the bump sound of what stopped the player and stops the
// walk (and the vehicle).
void PlayerBumped();

}  // namespace vorrik
