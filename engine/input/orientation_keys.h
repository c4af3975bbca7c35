#pragma once
#include "engine/input/key_dispatch.h"

namespace vorrik {

// Orientation and search aids: 37 to 39, 41, 43, 46, 48.
void OrientationActivity(int activity, KeyContext& key);

}  // namespace vorrik
