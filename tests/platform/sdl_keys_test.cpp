/*
 * Checks the translation of SDL keys into Windows virtual-key codes and of SDL modifiers into
 * shift bits. The first table gives no key position, so the symbol must be enough; the second adds
 * the position, which decides where a layout prints something else on a key. Both functions depend
 * only on their arguments, so no window or SDL start-up is needed and the cases can stand in any
 * order.
 */
#include "engine/platform/sdl_keys.h"

#include <gtest/gtest.h>

namespace vorrik::platform {
namespace {

// Letters and digits have the code of their capital or digit character, whatever the modifiers: z
// with Shift is 90, the code of Z. Function keys count on from F1 = 112, so F13 is 124.
TEST(SdlKeysTest, SdlKeysBecomeWindowsVirtualKeys) {
    struct Case {
        SDL_Keycode key;
        // Matters here for the keypad alone. With Num Lock, keypad 8 is 0x60 + 8 = 0x68; without
        // it the key is the up arrow, 38.
        Uint16 mod;
        // 0 stands for a key that has no code, such as the media key at the end of the table.
        int code;
    };
    const Case cases[] = {
        {SDLK_a, KMOD_NONE, 65},
        {SDLK_z, KMOD_LSHIFT, 90},
        {SDLK_0, KMOD_NONE, 48},
        {SDLK_9, KMOD_NONE, 57},
        {SDLK_F1, KMOD_NONE, 112},
        {SDLK_F4, KMOD_LALT, 115},
        {SDLK_F12, KMOD_NONE, 123},
        {SDLK_F13, KMOD_NONE, 124},
        {SDLK_RETURN, KMOD_NONE, 13},
        {SDLK_KP_ENTER, KMOD_NONE, 13},
        {SDLK_ESCAPE, KMOD_NONE, 27},
        {SDLK_SPACE, KMOD_NONE, 32},
        {SDLK_LCTRL, KMOD_LCTRL, 17},
        {SDLK_RALT, KMOD_RALT, 18},
        {SDLK_LSHIFT, KMOD_LSHIFT, 16},
        {SDLK_END, KMOD_NONE, 35},
        {SDLK_HOME, KMOD_NONE, 36},
        {SDLK_LEFT, KMOD_NONE, 37},
        {SDLK_UP, KMOD_NONE, 38},
        {SDLK_RIGHT, KMOD_NONE, 39},
        {SDLK_DOWN, KMOD_NONE, 40},
        {SDLK_DELETE, KMOD_NONE, 46},
        // The keypad gives digits with Num Lock on, and moves with it off.
        {SDLK_KP_8, KMOD_NUM, 0x68},
        {SDLK_KP_8, KMOD_NONE, 38},
        {SDLK_KP_0, KMOD_NUM, 0x60},
        {SDLK_KP_0, KMOD_NONE, 45},
        {SDLK_KP_1, KMOD_NONE, 35},
        {SDLK_KP_5, KMOD_NONE, 12},
        {SDLK_KP_PERIOD, KMOD_NUM, 0x6E},
        {SDLK_KP_PERIOD, KMOD_NONE, 46},
        {SDLK_KP_PLUS, KMOD_NONE, 0x6B},
        {SDLK_LESS, KMOD_NONE, 0xE2},
        {SDLK_LGUI, KMOD_NONE, 0x5B},
        {SDLK_AUDIOPLAY, KMOD_NONE, 0},
    };
    // The symbol alone decides these: no position is given.
    for (const Case& c : cases)
        EXPECT_EQ(VirtualKeyFromSdl(c.key, SDL_SCANCODE_UNKNOWN, c.mod), c.code)
            << "key " << c.key << " mod " << c.mod;
}

// A bound key must keep its code on each layout. Positions of the digit row win over the symbol
// there, so the AZERTY minus on the 6 key is '6' and not 0xBD. Elsewhere a Latin letter goes by
// its symbol. Other characters mostly take the code of their position, as the German plus does on
// the right bracket key.
TEST(SdlKeysTest, KeysOfOtherLayoutsKeepTheirCodes) {
    struct Case {
        // Shown with a failure, since the key numbers alone would not tell which row of the table
        // went wrong.
        const char* what;
        SDL_Keycode key;
        // SDL names positions after the US keyboard: SDL_SCANCODE_Q is the key where Q sits there,
        // though AZERTY prints an A on it.
        SDL_Scancode position;
        Uint16 mod;
        // shift is a sum of bits: Shift 1, Ctrl 2, Alt 4. AltGr reported as Ctrl and right Alt is
        // 2 + 4 = 6, reported as a mode key only 4.
        int code, shift;
    };
    // The AZERTY comma shows why position alone is not enough: it sits where the US layout has M,
    // while M itself has moved to the semicolon key. By position both M and comma would be wrong,
    // so the comma keeps its own code 0xBC.
    const Case cases[] = {
        // French AZERTY: the top row prints symbols, yet its keys are the digits.
        {"AZERTY &", SDLK_AMPERSAND, SDL_SCANCODE_1, KMOD_NONE, '1', 0},
        {"AZERTY e acute", 0xE9, SDL_SCANCODE_2, KMOD_NONE, '2', 0},
        {"AZERTY quote", SDLK_QUOTEDBL, SDL_SCANCODE_3, KMOD_NONE, '3', 0},
        {"AZERTY minus", SDLK_MINUS, SDL_SCANCODE_6, KMOD_NONE, '6', 0},
        {"AZERTY c cedilla", 0xE7, SDL_SCANCODE_9, KMOD_NONE, '9', 0},
        {"AZERTY a grave", 0xE0, SDL_SCANCODE_0, KMOD_LSHIFT, '0', 1},
        {"AZERTY a", SDLK_a, SDL_SCANCODE_Q, KMOD_NONE, 'A', 0},  // letters by symbol
        {"AZERTY m", SDLK_m, SDL_SCANCODE_SEMICOLON, KMOD_NONE, 'M', 0},
        {"AZERTY comma", SDLK_COMMA, SDL_SCANCODE_M, KMOD_NONE, 0xBC, 0},
        {"AZERTY paren", SDLK_RIGHTPAREN, SDL_SCANCODE_MINUS, KMOD_NONE, 0xBD, 0},
        {"AZERTY dollar", SDLK_DOLLAR, SDL_SCANCODE_RIGHTBRACKET, KMOD_NONE, 0xDD, 0},
        {"AZERTY u grave", 0xF9, SDL_SCANCODE_APOSTROPHE, KMOD_NONE, 0xDE, 0},
        {"AZERTY superscript 2", 0xB2, SDL_SCANCODE_GRAVE, KMOD_NONE, 0xC0, 0},
        // German QWERTZ.
        {"German z", SDLK_z, SDL_SCANCODE_Y, KMOD_NONE, 'Z', 0},
        {"German plus", SDLK_PLUS, SDL_SCANCODE_RIGHTBRACKET, KMOD_NONE, 0xDD, 0},
        {"German hash", SDLK_HASH, SDL_SCANCODE_BACKSLASH, KMOD_NONE, 0xDC, 0},
        {"German hash (ISO)", SDLK_HASH, SDL_SCANCODE_NONUSHASH, KMOD_NONE, 0xDC, 0},
        {"German u umlaut", 0xFC, SDL_SCANCODE_LEFTBRACKET, KMOD_NONE, 0xDB, 0},
        {"German o umlaut", 0xF6, SDL_SCANCODE_SEMICOLON, KMOD_LSHIFT, 0xBA, 1},
        {"German a umlaut", 0xE4, SDL_SCANCODE_APOSTROPHE, KMOD_NONE, 0xDE, 0},
        {"German sharp s", 0xDF, SDL_SCANCODE_MINUS, KMOD_NONE, 0xBD, 0},
        {"German acute", 0xB4, SDL_SCANCODE_EQUALS, KMOD_NONE, 0xBB, 0},
        {"German less", SDLK_LESS, SDL_SCANCODE_NONUSBACKSLASH, KMOD_NONE, 0xE2, 0},
        // Russian: every letter by its position.
        {"Cyrillic short i", 0x439, SDL_SCANCODE_Q, KMOD_NONE, 'Q', 0},
        {"Cyrillic a", 0x430, SDL_SCANCODE_F, KMOD_LCTRL, 'F', 2},
        {"Cyrillic ha", 0x445, SDL_SCANCODE_LEFTBRACKET, KMOD_NONE, 0xDB, 0},
        {"Cyrillic yu", 0x44E, SDL_SCANCODE_PERIOD, KMOD_NONE, 0xBE, 0},
        {"Cyrillic yo", 0x451, SDL_SCANCODE_GRAVE, KMOD_NONE, 0xC0, 0},
        // AltGr is Alt; Ctrl only where the platform reports it too.
        {"AltGr alone", SDLK_MODE, SDL_SCANCODE_RALT, KMOD_MODE, 0x12, 4},
        {"AltGr as right Alt", SDLK_RALT, SDL_SCANCODE_RALT, KMOD_RALT, 0x12, 4},
        {"AltGr+Q", SDLK_q, SDL_SCANCODE_Q, KMOD_MODE, 'Q', 4},
        {"AltGr+E on Cyrillic", 0x443, SDL_SCANCODE_E, KMOD_MODE, 'E', 4},
        {"AltGr as Ctrl+Alt", SDLK_q, SDL_SCANCODE_Q, KMOD_LCTRL | KMOD_RALT, 'Q', 6},
        // Keys without a code stay without one.
        {"media key", SDLK_AUDIOPLAY, SDL_SCANCODE_AUDIOPLAY, KMOD_NONE, 0, 0},
        {"unknown", SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, KMOD_NONE, 0, 0},
        // The keypad still moves with Num Lock off.
        {"keypad 8", SDLK_KP_8, SDL_SCANCODE_KP_8, KMOD_NONE, 0x26, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Code and shift bits are worked out separately: the modifier never changes the code of a
        // letter or digit, so a binding can compare the two on their own.
        EXPECT_EQ(VirtualKeyFromSdl(c.key, c.position, c.mod), c.code);
        EXPECT_EQ(ShiftBitsFromSdl(c.mod), c.shift);
    }
}

// Left and right modifiers give the same bit, and the lock keys give none.
TEST(SdlKeysTest, ModifiersBecomeShiftBits) {
    EXPECT_EQ(ShiftBitsFromSdl(KMOD_NONE), 0);
    EXPECT_EQ(ShiftBitsFromSdl(KMOD_RSHIFT), 1);
    EXPECT_EQ(ShiftBitsFromSdl(KMOD_LCTRL | KMOD_NUM), 2);
    // Shift 1 and Alt 4 add up to 5.
    EXPECT_EQ(ShiftBitsFromSdl(KMOD_LSHIFT | KMOD_RALT), 5);
    // KMOD_CTRL, KMOD_SHIFT and KMOD_ALT each cover both sides, yet every pair counts once: 1 + 2
    // + 4 = 7, with Caps Lock adding nothing.
    EXPECT_EQ(ShiftBitsFromSdl(KMOD_CTRL | KMOD_SHIFT | KMOD_ALT | KMOD_CAPS), 7);
}

}  // namespace
}  // namespace vorrik::platform
