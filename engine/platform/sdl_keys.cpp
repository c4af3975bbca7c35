/*
 * Turns SDL key events into Windows virtual-key numbers and SDL modifier flags into the engine's
 * three bits. A key goes through up to three steps: the top-row digits by position, then the key's
 * symbol, then the symbol at the same position on a US keyboard. In all the lookups that return a
 * code, 0 means "no code" and sends the search on to the next step, so no real key may be given 0.
 * Nothing is stored between calls.
 */
#include "engine/platform/sdl_keys.h"

namespace vorrik::platform {

namespace {

// The keypad with Num Lock off moves and edits, as it does on Windows.
int KeypadNavigationKey(SDL_Keycode k) {
    // Keypad Enter and the arithmetic keys are left out, so they keep one code whatever Num Lock
    // says.
    switch (k) {
        case SDLK_KP_0:
            return 0x2D;  // Insert
        case SDLK_KP_1:
            return 0x23;  // End
        case SDLK_KP_2:
            return 0x28;  // Down
        case SDLK_KP_3:
            return 0x22;  // Page Down
        case SDLK_KP_4:
            return 0x25;  // Left
        case SDLK_KP_5:
            return 0x0C;  // Clear
        case SDLK_KP_6:
            return 0x27;  // Right
        case SDLK_KP_7:
            return 0x24;  // Home
        case SDLK_KP_8:
            return 0x26;  // Up
        case SDLK_KP_9:
            return 0x21;  // Page Up
        case SDLK_KP_PERIOD:
            return 0x2E;  // Delete
        default:
            return 0;
    }
}

// The symbol a key position carries on a US keyboard.
SDL_Keycode UsKeyAt(SDL_Scancode position) {
    // SDL numbers these positions in a row, so the distance from the first gives the symbol: the
    // position two after A yields SDLK_c. The 0 key follows 9 in the positions but precedes 1 in
    // the symbols, hence its own case below.
    if (position >= SDL_SCANCODE_A && position <= SDL_SCANCODE_Z)
        return SDLK_a + (position - SDL_SCANCODE_A);
    if (position >= SDL_SCANCODE_1 && position <= SDL_SCANCODE_9)
        return SDLK_1 + (position - SDL_SCANCODE_1);
    switch (position) {
        case SDL_SCANCODE_0:
            return SDLK_0;
        case SDL_SCANCODE_MINUS:
            return SDLK_MINUS;
        case SDL_SCANCODE_EQUALS:
            return SDLK_EQUALS;
        case SDL_SCANCODE_LEFTBRACKET:
            return SDLK_LEFTBRACKET;
        case SDL_SCANCODE_RIGHTBRACKET:
            return SDLK_RIGHTBRACKET;
        case SDL_SCANCODE_BACKSLASH:
        case SDL_SCANCODE_NONUSHASH:  // the ISO keyboard's key left of Enter
            return SDLK_BACKSLASH;
        case SDL_SCANCODE_SEMICOLON:
            return SDLK_SEMICOLON;
        case SDL_SCANCODE_APOSTROPHE:
            return SDLK_QUOTE;
        case SDL_SCANCODE_GRAVE:
            return SDLK_BACKQUOTE;
        case SDL_SCANCODE_COMMA:
            return SDLK_COMMA;
        case SDL_SCANCODE_PERIOD:
            return SDLK_PERIOD;
        case SDL_SCANCODE_SLASH:
            return SDLK_SLASH;
        // US keyboards lack this key; SDLK_LESS is chosen because CodeOfSymbol gives it the extra
        // key's code, 0xE2.
        case SDL_SCANCODE_NONUSBACKSLASH:
            return SDLK_LESS;
        default:
            // Keys that print nothing carry the same symbol on every layout.
            return SDL_SCANCODE_TO_KEYCODE(position);
    }
}

// The Num Lock test has to come first, as the keypad digits and period would otherwise match their
// number codes below. Keypad 7 gives 0x24 (Home) with Num Lock off and 0x67 with it on.
int CodeOfSymbol(SDL_Keycode k, Uint16 mod) {
    if (!(mod & KMOD_NUM))
        if (int nav = KeypadNavigationKey(k)) return nav;
    // SDL's letter symbols are lower-case characters while virtual keys use the capitals, so
    // SDLK_c becomes 'C', 0x43.
    if (k >= SDLK_a && k <= SDLK_z) return 'A' + (k - SDLK_a);
    if (k >= SDLK_0 && k <= SDLK_9) return '0' + (k - SDLK_0);
    if (k >= SDLK_F1 && k <= SDLK_F12) return 0x70 + (k - SDLK_F1);
    // SDL's numbers jump between F12 and F13 though the virtual keys run on from 0x7B to 0x7C, so
    // two ranges are needed.
    if (k >= SDLK_F13 && k <= SDLK_F24) return 0x7C + (k - SDLK_F13);
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return 0x61 + (k - SDLK_KP_1);
    switch (k) {
        case SDLK_BACKSPACE:
            return 0x08;
        case SDLK_TAB:
            return 0x09;
        case SDLK_RETURN:
            return 0x0D;
        case SDLK_KP_ENTER:
            return 0x0D;
        // Left and right share one code for Shift, Ctrl and Alt, while the two GUI keys further
        // down stay distinct.
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return 0x10;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return 0x11;
        case SDLK_LALT:
        case SDLK_RALT:
            return 0x12;
        case SDLK_PAUSE:
            return 0x13;
        case SDLK_CLEAR:
        case SDLK_KP_CLEAR:
            return 0x0C;
        case SDLK_LGUI:
            return 0x5B;
        case SDLK_RGUI:
            return 0x5C;
        case SDLK_APPLICATION:
        case SDLK_MENU:
            return 0x5D;
        case SDLK_CAPSLOCK:
            return 0x14;
        case SDLK_ESCAPE:
            return 0x1B;
        case SDLK_SPACE:
            return 0x20;
        case SDLK_PAGEUP:
            return 0x21;
        case SDLK_PAGEDOWN:
            return 0x22;
        case SDLK_END:
            return 0x23;
        case SDLK_HOME:
            return 0x24;
        case SDLK_LEFT:
            return 0x25;
        case SDLK_UP:
            return 0x26;
        case SDLK_RIGHT:
            return 0x27;
        case SDLK_DOWN:
            return 0x28;
        case SDLK_PRINTSCREEN:
            return 0x2C;
        case SDLK_INSERT:
            return 0x2D;
        case SDLK_DELETE:
            return 0x2E;
        case SDLK_KP_0:
            return 0x60;
        case SDLK_KP_MULTIPLY:
            return 0x6A;
        case SDLK_KP_PLUS:
            return 0x6B;
        case SDLK_KP_MINUS:
            return 0x6D;
        case SDLK_KP_PERIOD:
            return 0x6E;
        case SDLK_KP_DIVIDE:
            return 0x6F;
        case SDLK_NUMLOCKCLEAR:
            return 0x90;
        case SDLK_SCROLLLOCK:
            return 0x91;
        case SDLK_SEMICOLON:
            return 0xBA;
        case SDLK_EQUALS:
            return 0xBB;
        case SDLK_COMMA:
            return 0xBC;
        case SDLK_MINUS:
            return 0xBD;
        case SDLK_PERIOD:
            return 0xBE;
        case SDLK_SLASH:
            return 0xBF;
        case SDLK_BACKQUOTE:
            return 0xC0;
        case SDLK_LEFTBRACKET:
            return 0xDB;
        case SDLK_BACKSLASH:
            return 0xDC;
        case SDLK_RIGHTBRACKET:
            return 0xDD;
        case SDLK_QUOTE:
            return 0xDE;
        case SDLK_LESS:  // the extra key beside left Shift on ISO keyboards
            return 0xE2;
        // Symbols such as ü or # end here, which makes VirtualKeyFromSdl try the key's position.
        default:
            return 0;
    }
}

}  // namespace

int VirtualKeyFromSdl(SDL_Keycode key, SDL_Scancode position, Uint16 mod) {
    // This must precede the symbol lookup: the 6 key of a French AZERTY keyboard prints a minus
    // and would otherwise come out as 0xBD. As 0 is the last position of the row, it cannot be
    // counted from '1'.
    if (position >= SDL_SCANCODE_1 && position <= SDL_SCANCODE_0)
        return position == SDL_SCANCODE_0 ? '0' : '1' + (position - SDL_SCANCODE_1);
    if (int code = CodeOfSymbol(key, mod)) return code;
    if (position == SDL_SCANCODE_UNKNOWN) return 0;
    // A German ü sits where a US keyboard has the left bracket, so it gets 0xDB.
    return CodeOfSymbol(UsKeyAt(position), mod);
}

// The masks cover the left and right keys alike. Shift with AltGr gives 1 + 4 = 5; the lock keys
// set no bit.
int ShiftBitsFromSdl(Uint16 mod) {
    int bits = 0;
    if (mod & KMOD_SHIFT) bits |= 1;
    if (mod & KMOD_CTRL) bits |= 2;
    if (mod & (KMOD_ALT | KMOD_MODE)) bits |= 4;
    return bits;
}

}  // namespace vorrik::platform
