#pragma once

namespace vorrik {

// The game step's stretches that move and turn the player, in the order the game loop
// calls them on every step of a running game. The step guard settles the walking state
// the activities left; walking takes a step when one is due; turning turns and then
// drops a single step that was not due in this game step.
void WalkingStepGuard();
void PlayerWalkingStep();
void PlayerTurningStep();

// A step was refused: plays the bump sound of what stopped the player and stops the
// walk (and the vehicle).
void PlayerBumped();

// Tells the player which way they face: a three-digit compass bearing or the nearest
// compass word panned by the offset. Queued or played at once (the bearing is always
// queued).
void AnnounceFacing(bool queued);

}  // namespace vorrik
