#include "engine/input/orientation_keys.h"

namespace vorrik {

// Placeholder: the orientation aids land with their own issue.
void OrientationActivity(int, KeyContext&) {}

}  // namespace vorrik
