// The SDL main window on the dummy video driver: its visibility, and keys pushed as SDL
// events coming out of its event pump.
#include <SDL.h>
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <vector>

#include "engine/platform/platform.h"

namespace vorrik::platform {
Window* MakeSdlWindow();

namespace {

class SdlWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window.reset(MakeSdlWindow());
        ASSERT_TRUE(window->Open("Echo Caverns")) << SDL_GetError();
    }
    void TearDown() override {
        window->Close();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    std::unique_ptr<Window> window;
};

TEST_F(SdlWindowTest, TheWindowIsCreatedHiddenAndShownOnRequest) {
    EXPECT_TRUE(window->IsOpen());
    EXPECT_FALSE(window->IsShown());
    window->Open("Echo Caverns - level 1");  // a new caption does not show it either
    EXPECT_FALSE(window->IsShown());
    window->Show();
    EXPECT_TRUE(window->IsShown());
}

TEST_F(SdlWindowTest, KeysOfOtherLayoutsComeOutOfTheEventPump) {
    struct Case {
        SDL_Keycode key;
        SDL_Scancode position;
        Uint16 mod;
        int code, shift;
    } cases[] = {
        {SDLK_AMPERSAND, SDL_SCANCODE_1, KMOD_NONE, '1', 0},         // AZERTY
        {0xFC, SDL_SCANCODE_LEFTBRACKET, KMOD_NONE, 0xDB, 0},        // German u umlaut
        {SDLK_PLUS, SDL_SCANCODE_RIGHTBRACKET, KMOD_NONE, 0xDD, 0},  // German plus
        {0x439, SDL_SCANCODE_Q, KMOD_NONE, 'Q', 0},                  // Cyrillic
        {SDLK_MODE, SDL_SCANCODE_RALT, KMOD_MODE, 0x12, 4},          // AltGr
    };
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    for (const Case& c : cases) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = c.key;
        e.key.keysym.scancode = c.position;
        e.key.keysym.mod = c.mod;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    std::vector<InputEvent> keys;
    for (const InputEvent& e : window->PumpEvents())
        if (e.type == EventType::KeyDown) keys.push_back(e);
    ASSERT_EQ(keys.size(), std::size(cases));
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(keys[i].keyCode, cases[i].code) << i;
        EXPECT_EQ(keys[i].shift, cases[i].shift) << i;
    }
}

TEST_F(SdlWindowTest, TheListBoxIsDrawnWithItsSelectedRowUntilHidden) {
    window->Show();
    std::vector<unsigned> pixels;
    int w = 0, h = 0;
    auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y * w + x)] & 0xFFFFFF; };
    window->ShowList({"Alpha", "Beta", "Gamma"}, 1);
    if (!window->ReadPixels(pixels, w, h)) GTEST_SKIP() << "the renderer reads nothing back";
    // Rows of 32 pixels inside a panel a quarter in and an eighth down; a spot left of
    // each row's text.
    const int x = w / 4 + 10, first = h / 8 + 8 + 1;
    EXPECT_EQ(at(x, first), 0x101040u) << "an unselected row";
    EXPECT_EQ(at(x, first + 32), 0xFFFFFFu) << "the selected row";
    EXPECT_EQ(at(x, first + 64), 0x101040u);
    window->ShowList({"Alpha", "Beta", "Gamma"}, 2);
    ASSERT_TRUE(window->ReadPixels(pixels, w, h));
    EXPECT_EQ(at(x, first + 32), 0x101040u);
    EXPECT_EQ(at(x, first + 64), 0xFFFFFFu) << "the selection moved";
    window->HideList();
    ASSERT_TRUE(window->ReadPixels(pixels, w, h));
    EXPECT_EQ(at(x, first + 64), 0u) << "gone";
}

}  // namespace
}  // namespace vorrik::platform
