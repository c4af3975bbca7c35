#pragma once
#include <SDL.h>

#include "engine/platform/platform.h"

namespace vorrik::platform {

// A mouse button or move as the window reports it: the button bits (the button pressed,
// or every button held during a move), the modifier bits and the position in the
// window's pixels. False for any other event.
bool MouseEventFromSdl(const SDL_Event& e, InputEvent& out);

// Puts the pointer in the middle of the window; false when there is no window.
bool CenterPointerIn(SDL_Window* window);

}  // namespace vorrik::platform
