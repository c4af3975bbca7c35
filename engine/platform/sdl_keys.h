#pragma once
#include <SDL.h>

namespace vorrik::platform {

// The engine's key codes are Windows virtual-key numbers; 0 for keys with none. The
// modifiers matter to the keypad, whose keys move and edit while Num Lock is off.
int VirtualKeyFromSdl(SDL_Keycode key, Uint16 mod);
// Modifier bits: 1 Shift, 2 Ctrl, 4 Alt.
int ShiftBitsFromSdl(Uint16 mod);

}  // namespace vorrik::platform
