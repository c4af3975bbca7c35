#pragma once

namespace vorrik {

// Degrees to radians, with the engine's own value of pi / 180.
constexpr double kDegreesToRadians = 0.017453292519444445;

// The unit vector of an angle in degrees (0 east, counter-clockwise).
void AngleToUnitVector(float angle, float& cosine, float& sine);

}  // namespace vorrik
