/*
 * Removes and builds walls for the designer, either in the player's own cell, edited here directly
 * in the level map, or in the cell ahead, which is left to the Up calls. Own-cell edits end with
 * BuilderEnd::Handler, the others with Common.
 */
#include "engine/input/builder_wall_keys.h"

#include "engine/audio/sound_play.h"
#include "engine/audio/speech.h"
#include "engine/base/numbers.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/input/builder_cursor_keys.h"
#include "engine/platform/platform.h"
#include "engine/shell/upcalls.h"
#include "engine/world/geometry.h"
#include "engine/world/map_cells.h"
#include "engine/world/surroundings.h"
#include "engine/world/world_state.h"

namespace vorrik {

namespace {

constexpr int kAltCtrl = 6;

// Map cells count from 1 while positions count from 0: a player at 4.7, 9.2 stands in cell 5, 10.
// The reference is into the map itself, so PlayerCellInMap must have been checked first.
int32_t& PlayerCell() {
    return Data.LevelMap(static_cast<long>(Int(World.PlayerX)) + 1,
                         static_cast<long>(Int(World.PlayerY)) + 1);
}

}  // namespace

BuilderEnd BuilderBlastWall(KeyContext& key) {
    // Compared whole, not as a mask: with Shift held too, the key works on the cell ahead.
    if (key.Shift == kAltCtrl) {
        // The player's own cell: one that Alt+J put outside the map is refused.
        if (!PlayerCellInMap()) {
            platform::Beep();
        } else if (!IsWall(World.PlayerX, World.PlayerY)) {
            SpeakWindowText("No wall to remove.");
        } else {
            // Clears the wall bit alone; whatever else the cell holds stays.
            PlayerCell() &= ~kWallBit;
            PlaySound(Def.WallBlastSound, 0, -1, 0, 0, 0);
        }
        return BuilderEnd::Handler;
    }
    // Outside vehicle mode a fresh single step of size 1 is set up before the blast; building a
    // wall sets none of this.
    if (!Def.VehicleMode) {
        World.SingleStepPending = true;
        World.StepSize = 1;
        World.StepKeyFresh = true;
    }
    Up.BlastWallAhead();
    return BuilderEnd::Common;
}

BuilderEnd BuilderAddWall(KeyContext& key) {
    if (key.Shift == kAltCtrl) {
        if (!PlayerCellInMap()) {
            platform::Beep();
        } else if (IsWall(World.PlayerX, World.PlayerY)) {
            SpeakWindowText("Wall already present.");
        } else {
            PlayerCell() |= kWallBit;
            SpeakWindowText("Wall added.");
        }
        return BuilderEnd::Handler;
    }
    Up.AddWallAhead();
    // Comes after the wall is built, so that the refreshed view takes it in.
    RefreshPlayerView(true);
    return BuilderEnd::Common;
}

}  // namespace vorrik
