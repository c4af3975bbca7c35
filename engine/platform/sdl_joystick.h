#pragma once
#include "engine/platform/platform.h"

namespace vorrik::platform {

// The game controllers on SDL's joystick interface.
InputDevices* MakeSdlInput();

}  // namespace vorrik::platform
