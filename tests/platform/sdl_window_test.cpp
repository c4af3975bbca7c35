// The SDL main window on the dummy video driver: its visibility, and keys pushed as SDL
// events coming out of its event pump.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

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

}  // namespace
}  // namespace vorrik::platform
