#include "engine/world/objects.h"

namespace vorrik {

// Placeholder: the objects pass lands with its own issue.
void UpdateObjects() {}

// Placeholder: the aiming aid lands with its own issue.
void AimingAidStep() {}

// Placeholder: timed objects lands with its own issue.
void TimedObjectsStep() {}

}  // namespace vorrik
