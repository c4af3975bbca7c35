#include "engine/platform/sdl_keys.h"

#include <gtest/gtest.h>

namespace vorrik::platform {
namespace {

TEST(SdlKeysTest, SdlKeysBecomeWindowsVirtualKeys) {
    struct Case {
        SDL_Keycode key;
        Uint16 mod;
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
    for (const Case& c : cases)
        EXPECT_EQ(VirtualKeyFromSdl(c.key, c.mod), c.code) << "key " << c.key << " mod " << c.mod;
}

TEST(SdlKeysTest, ModifiersBecomeShiftBits) {
    EXPECT_EQ(ShiftBitsFromSdl(KMOD_NONE), 0);
    EXPECT_EQ(ShiftBitsFromSdl(KMOD_RSHIFT), 1);
    EXPECT_EQ(ShiftBitsFromSdl(KMOD_LCTRL | KMOD_NUM), 2);
    EXPECT_EQ(ShiftBitsFromSdl(KMOD_LSHIFT | KMOD_RALT), 5);
    EXPECT_EQ(ShiftBitsFromSdl(KMOD_CTRL | KMOD_SHIFT | KMOD_ALT | KMOD_CAPS), 7);
}

}  // namespace
}  // namespace vorrik::platform
