#pragma once
#include "engine/platform/platform.h"

namespace vorrik::platform {

// The main window, its controls and its message boxes on SDL.
Window* MakeSdlWindow();

}  // namespace vorrik::platform
