#pragma once
#include <SDL.h>

namespace vorrik::platform {

// The engine's key codes are Windows virtual-key numbers; 0 for keys with none. A key
// is known by its symbol where the symbol has a code, so that letters follow the
// player's layout. The top-row digits go by their position, whatever they print (on
// AZERTY they print symbols), and any other key whose symbol has no code (umlauts,
// Cyrillic letters, AltGr) by the code of its position on a US keyboard. The modifiers
// matter to the keypad, whose keys move and edit while Num Lock is off.
int VirtualKeyFromSdl(SDL_Keycode key, SDL_Scancode position, Uint16 mod);
// Modifier bits: 1 Shift, 2 Ctrl, 4 Alt. AltGr counts as Alt; Ctrl is set only when the
// platform reports it.
int ShiftBitsFromSdl(Uint16 mod);

}  // namespace vorrik::platform
