// The sighted display in the real SDL window. It needs an X display, so it runs only from
// the end-to-end script under Xvfb (VORRIK_XVFB_DISPLAY_TEST=1) and is skipped otherwise.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/platform.h"
#include "engine/platform/sdl_window.h"
#include "engine/world/sighted_display.h"
#include "engine/world/surroundings.h"
#include "world/play_fixture.h"

namespace vorrik {
namespace {

using namespace testing;

constexpr int kTwipsPerPixel = 15;

class SightedDisplayWindowTest : public PlayTest {
  protected:
    void SetUp() override {
        const char* on = std::getenv("VORRIK_XVFB_DISPLAY_TEST");
        if (!on || std::string(on) != "1") GTEST_SKIP() << "runs under Xvfb only";
        PlayTest::SetUp();
        platform::Platform p = platform::Plat();
        window_.reset(platform::MakeSdlWindow());
        p.window = window_.get();
        platform::Install(p);
        ASSERT_TRUE(window_->Open("Vorrik display test"));
    }
    void TearDown() override {
        if (window_) {
            window_->Close();
            platform::Install(platform::Platform{});
        }
        PlayTest::TearDown();
    }
    // One step ahead by the game step's walking stretch.
    void Step(float size) {
        World.StepSize = size;
        World.SingleStepPending = true;
        World.LastStepTime = 0;
        Shell.Time.GameClock += 1;
        World.StepStartX = World.PlayerX;
        World.StepStartY = World.PlayerY;
        PlayerWalkingStep();
    }
    unsigned PixelAt(int x, int y) {
        return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + x] & 0xFFFFFF;
    }
    void Capture() { ASSERT_TRUE(window_->ReadPixels(pixels_, width_, height_)); }
    // The middle of the marker where the player stands, facing north: the hundredths of
    // the position inside the cell, 25 twips each, from the player's square.
    std::pair<int, int> MarkerCentre() {
        int fx = static_cast<int>(World.PlayerX * 100) % 100;
        int fy = static_cast<int>(World.PlayerY * 100) % 100;
        return {(fx * 25 + 3200 + 200) / kTwipsPerPixel, (6300 - fy * 25 + 200) / kTwipsPerPixel};
    }

    std::unique_ptr<platform::Window> window_;
    std::vector<unsigned> pixels_;
    int width_ = 0, height_ = 0;
};

TEST_F(SightedDisplayWindowTest, TheMarkerIsDrawnWhereThePlayerStands) {
    // A passage north with an opening to the east at its second cell.
    LayOutMap({"#####",  //
               "#.###",  //
               "#...#",  //
               "#.###",  //
               "#####"});
    Shell.Startup.DisplayOption = true;
    ShowMapDisplay();
    World.PlayerX = 1.25f;
    World.PlayerY = 1.25f;
    World.DirectionFacing = 90;
    RefreshPlayerView(true);
    Capture();
    auto [x0, y0] = MarkerCentre();
    EXPECT_EQ(PixelAt(x0, y0), 0xFF2020u) << "the marker at the start";

    for (float size : {0.25f, 0.5f, 0.25f}) Step(size);  // to (1.25, 2.25), the next cell
    ASSERT_FLOAT_EQ(World.PlayerY, 2.25f);
    World.PlayerX = 1.75f;  // a little to the east inside the cell
    UpdateMapDisplay(false);
    Capture();
    auto [x1, y1] = MarkerCentre();
    EXPECT_NE(x1, x0);
    EXPECT_EQ(PixelAt(x1, y1), 0xFF2020u) << "the marker where the player stands now";
    EXPECT_NE(PixelAt(x0, y0), 0xFF2020u) << "and no longer where it stood";
    // The squares: the cell to the right is open (drawn), the one to the left a wall
    // (black), the player's own cell always drawn.
    auto squareMiddle = [](int left, int top) {
        return std::pair{(left + 1250) / kTwipsPerPixel, (top + 1250) / kTwipsPerPixel};
    };
    auto [rx, ry] = squareMiddle(6000, 4000);
    auto [lx, ly] = squareMiddle(1000, 4000);
    auto [ax, ay] = squareMiddle(3500, 1500);
    EXPECT_EQ(PixelAt(rx, ry), 0x707070u);
    EXPECT_EQ(PixelAt(lx, ly), 0u);
    EXPECT_EQ(PixelAt(ax, ay), 0x707070u) << "the way on north";
}

}  // namespace
}  // namespace vorrik
