#pragma once
#include "engine/input/key_dispatch.h"

namespace vorrik {

// Status, locator, scans, aim and alert keys: 53, 67, 69 to 76. The scans are requests
// the game loop serves.
void AidKeyActivity(int activity, KeyContext& key);

}  // namespace vorrik
