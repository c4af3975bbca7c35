/*
 * Turns the player's position and facing into a map cell and edits or speaks it. Both wall tools
 * take the same path: FacingToStep gives a step of one cell, the step is added to the player's
 * position, and CellOf turns the sum into the indices of Data.LevelMap, where the wall bit is
 * cleared or set. NewEmptyLevel instead replaces the map and resets the shared data, world and
 * input state.
 */
#include "engine/script/builder_map_tools.h"

#include <string>

#include "engine/audio/number_speech.h"
#include "engine/audio/sound_play.h"
#include "engine/audio/speech.h"
#include "engine/base/numbers.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/input/builder_level_keys.h"
#include "engine/input/input_state.h"
#include "engine/platform/platform.h"
#include "engine/shell/engine_settings.h"
#include "engine/shell/shell.h"
#include "engine/world/geometry.h"
#include "engine/world/map_cells.h"
#include "engine/world/world_state.h"

namespace vorrik {

namespace {

// Positions count from 0 and cells from 1, so 0.5 lies in cell 1.
long CellOf(float position) {
    return static_cast<long>(Int(position)) + 1;
}

}  // namespace

// A diagonal belongs to one side, so no facing steps along both axes: 45 and 135 give (0, 1), 225
// gives (-1, 0) and 315 gives (0, -1).
void FacingToStep(float a, int32_t& stepX, int32_t& stepY) {
    stepX = 0;
    stepY = 0;
    if (a >= 45 && a <= 135) {
        stepY = 1;
    } else if (a > 135 && a <= 225) {
        stepX = -1;
    } else if (a > 225 && a <= 315) {
        stepY = -1;
    } else if ((a > 315 && a <= 360) || (a >= 0 && a < 45)) {
        stepX = 1;
    }
}

void BlastWallAhead() {
    int32_t stepX = 0, stepY = 0;
    FacingToStep(World.DirectionFacing, stepX, stepY);
    const float x = World.PlayerX + static_cast<float>(stepX);
    const float y = World.PlayerY + static_cast<float>(stepY);
    // With a MapWidth of 10, x = 0.5 (cell 1) and x = 9.5 (cell 10) are refused, while x = 8.5
    // (cell 9) passes.
    if (x < 1 || y < 1 || x + 1 > Data.MapWidth || y + 1 > Data.MapHeight) {
        if (Settings.DeveloperMode)
            AskMsgBox("Trying to leave maze!", platform::kMbOkOnly, Settings.ProgramTitle);
        return;
    }
    if (!IsWall(x, y)) {
        AskMsgBox("There is no wall to get rid of.", platform::kMbOkOnly, Settings.ProgramTitle);
        return;
    }
    // Looks one step beyond the wall: if that cell is open too, the blast would join two passages.
    // Answering No leaves the map untouched.
    if (Input.LevelBuildingMode &&
        !IsWall(x + static_cast<float>(stepX), y + static_cast<float>(stepY)) &&
        AskMsgBox("You are blowing through to another passage.  Is this OK?", platform::kMbYesNo,
                  "Blow up.") == platform::kIdNo)
        return;
    Data.LevelMap(CellOf(x), CellOf(y)) &= ~kWallBit;
    if (Settings.DeveloperMode) {
        SpeakCellCoordinates();
    } else {
        SayNumber(static_cast<int32_t>(CellOf(x)), Def.AnnounceVolume, -1, 0);
        SayNumber(static_cast<int32_t>(CellOf(y)), Def.AnnounceVolume, -1, 0);
    }
    PlaySound(Def.WallBlastSound, 0, -1, 0, 0, 0);
}

void AddWallAhead() {
    int32_t stepX = 0, stepY = 0;
    FacingToStep(World.DirectionFacing, stepX, stepY);
    const float x = World.PlayerX + static_cast<float>(stepX);
    const float y = World.PlayerY + static_cast<float>(stepY);
    if (IsWall(x, y)) {
        SpeakWindowText("Cell already has wall.");
        return;
    }
    Data.LevelMap(CellOf(x), CellOf(y)) |= kWallBit;
    SpeakWindowText("Wall added.");
}

void SpeakCellCoordinates() {
    SpeakWindowText(std::to_string(CellOf(World.PlayerX)));
    SpeakWindowText(std::to_string(CellOf(World.PlayerY)));
}

void NewEmptyLevel() {
    Data.MapWidth = 1;
    Data.MapHeight = 1;
    Data.MapColumns = 1;
    Data.MapRows = 1;
    Data.LevelMap.Allocate(1, 1);
    Data.PathGrid.Allocate(1, 1);
    // Must come before the start is copied from the player below.
    World.PlayerX = 0.5f;
    World.PlayerY = 0.5f;
    // The level's own start, which its file keeps.
    Data.StartX = World.PlayerX;
    Data.StartY = World.PlayerY;
    // The facing is not reset, so the level starts with the one the player had.
    Data.StartFacing = World.DirectionFacing;
    Input.LevelBuildingMode = true;
    ClearLevelContents();
}

void RunSetupModule() {}

}  // namespace vorrik
