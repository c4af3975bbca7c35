#pragma once
#include "engine/platform/platform.h"

namespace vorrik::platform {

// A new main window on SDL, with its controls and its message boxes (the one
// InstallFromEnvironment uses on a real machine).
Window* MakeSdlWindow();

}  // namespace vorrik::platform
