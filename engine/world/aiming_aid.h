#pragma once

namespace vorrik {

// The game step's aiming aid for the weapon in hand: the cues and tones that tell whether a
// monster or object lies along the facing; a scope that is on spends its battery here.
void AimingAidStep();

}  // namespace vorrik
