/*
 * Translates SDL mouse events into the engine's input events and moves the pointer to a window's
 * middle. Buttons are 1 for left, 2 for right and 4 for middle throughout.
 */
#include "engine/platform/sdl_mouse.h"

#include <SDL.h>

#include "engine/platform/sdl_keys.h"

namespace vorrik::platform {
namespace {

int ButtonBit(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 1;
        case SDL_BUTTON_RIGHT:
            return 2;
        case SDL_BUTTON_MIDDLE:
            return 4;
        default:
            return 0;
    }
}

// Several held buttons add up: left and middle give 5.
int HeldBits(Uint32 state) {
    return ((state & SDL_BUTTON_LMASK) ? 1 : 0) | ((state & SDL_BUTTON_RMASK) ? 2 : 0) |
           ((state & SDL_BUTTON_MMASK) ? 4 : 0);
}

}  // namespace

// For other events, the wheel included, it returns false and leaves `out` untouched. Presses and
// releases name the one button that changed, 0 for an extra button; moves carry all held ones.
bool MouseEventFromSdl(const SDL_Event& e, InputEvent& out) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            out.type = e.type == SDL_MOUSEBUTTONDOWN ? EventType::MouseDown : EventType::MouseUp;
            out.button = ButtonBit(e.button.button);
            out.x = e.button.x;
            out.y = e.button.y;
            break;
        case SDL_MOUSEMOTION:
            out.type = EventType::MouseMove;
            out.button = HeldBits(e.motion.state);
            out.x = e.motion.x;
            out.y = e.motion.y;
            break;
        default:
            return false;
    }
    // SDL's mouse events carry no modifiers, so the state at translation is used.
    out.shift = ShiftBitsFromSdl(static_cast<Uint16>(SDL_GetModState()));
    return true;
}

bool CenterPointerIn(SDL_Window* window) {
    if (!window) return false;
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (w <= 0 || h <= 0) return false;
    SDL_WarpMouseInWindow(window, w / 2, h / 2);
    return true;
}

}  // namespace vorrik::platform
