/*
 * Converts degrees to radians in double, narrowing to float only after the trigonometry.
 */
#include "engine/base/angles.h"

#include <cmath>

namespace vorrik {

void AngleToUnitVector(float angle, float& cosine, float& sine) {
    double a = angle * kDegreesToRadians;
    cosine = static_cast<float>(std::cos(a));
    sine = static_cast<float>(std::sin(a));
}

}  // namespace vorrik
