/*
 * Draws the walls around the player as squares, with a marker for the place inside the cell. An
 * update compares the wall flags and compass word with the copies last shown and redraws letter
 * and squares only on a difference, while the marker moves on every update.
 */
#include "engine/world/sighted_display.h"

#include <cmath>
#include <string>

#include "engine/base/numbers.h"
#include "engine/platform/platform.h"
#include "engine/shell/shell_state.h"
#include "engine/world/compass.h"
#include "engine/world/world_state.h"

namespace vorrik {
namespace {

using platform::Control;

// Where the squares stand in the window (twips): left, front-left, ahead, front-right,
// right, and the player's own cell.
constexpr int kSquareLeft[6] = {1000, 1000, 3500, 6000, 6000, 3500};
constexpr int kSquareTop[6] = {4000, 1500, 1500, 1500, 4000, 4000};
constexpr int kSquareSize = 2500;
constexpr int kMarkerSize = 400;
constexpr unsigned kSquareColour = 0x707070;
constexpr unsigned kMarkerColour = 0xFF2020;

// The position inside the cell in hundredths, 0..99.
int32_t Hundredths(float v) {
    // fmod keeps the sign, so a negative position needs the shift below: -0.25 gives -25, then 75.
    double h = std::fmod(Int(static_cast<double>(v) * 100), 100.0);
    if (h < 0) h += 100;
    return RoundToInt32Clamped(h);
}

}  // namespace

void ShowWallIndicators() {
    if (!Shell.Startup.DisplayOption) return;
    auto* w = platform::Plat().window;
    for (int k = 0; k < platform::kMazeShapes; ++k) {
        platform::ControlState& square = w->Ctl(Control::SHPMaze, k);
        square.left = kSquareLeft[k];
        square.top = kSquareTop[k];
        square.width = square.height = kSquareSize;
        square.color = kSquareColour;
        // Square 5 is the player's own cell and always shows; square k below that hides when wall
        // flag k + 1 is set.
        square.visible = k == 5 || !World.WallFlags[k + 1];
    }
}

void UpdateMapDisplay(bool force) {
    if (!Shell.Startup.DisplayOption) return;
    std::string sound;
    int32_t offset = 0;
    ComputeWallIndicators(World.DirectionFacing, World.CompassWord, offset, sound);
    for (int k = 1; k <= 5; ++k) {
        if (force || World.WallFlags[k] != World.ShownWallFlags[k]) {
            World.ShownWallFlags[k] = World.WallFlags[k];
            // Emptying the shown word makes the comparison below see a change, so the squares are
            // redrawn even when the facing stayed the same.
            World.ShownCompassWord.clear();
        }
    }
    auto* w = platform::Plat().window;
    if (World.CompassWord != World.ShownCompassWord) {
        w->Ctl(Control::LBLDirection).text = World.CompassWord.substr(0, 1);
        ShowWallIndicators();
        World.ShownCompassWord = World.CompassWord;
    }
    // The marker is turned with the picture, so that the facing points up.
    int32_t fx = Hundredths(World.PlayerX), fy = Hundredths(World.PlayerY);
    TurnWithCompass(fx, fy, 100, 100);
    World.MarkerFractionX = fx;
    World.MarkerFractionY = fy;
    platform::ControlState& man = w->Ctl(Control::SHPMan);
    // A hundredth of a cell is 25 twips, a square being 2500 wide. Window tops grow downwards, so
    // fy is subtracted: 50 gives 5050, which centres the 400-twip marker on the square's middle at
    // 5250.
    man.top = 6300 - fy * 25;
    man.left = fx * 25 + 3200;
    man.width = man.height = kMarkerSize;
    man.color = kMarkerColour;
    w->Refresh();
}

}  // namespace vorrik
