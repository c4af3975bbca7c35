#pragma once

namespace vorrik {

// The game step's object stretches: the objects pass, the aiming aid and the armed
// charges that go off.
void UpdateObjects();
void AimingAidStep();
void TimedObjectsStep();

}  // namespace vorrik
