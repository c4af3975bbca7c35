/*
 * Compares the cell values at both ends of a move and runs a trigger for each region bit lost,
 * then for each one gained. A chain may replace the level's tables midway, so one watch spans both
 * loops and the ground test after them.
 */
#include "engine/world/regions.h"

#include "engine/data/data_state.h"
#include "engine/input/input_state.h"
#include "engine/shell/upcalls.h"
#include "engine/world/geometry.h"
#include "engine/world/world_state.h"

namespace vorrik {

namespace {

void RunRegionTrigger(int32_t trigger, int32_t sourceKind, int32_t sourceRow) {
    // A trigger of zero or less means none is set, and level building runs none.
    if (trigger > 0 && !Input.LevelBuildingMode) Up.RunTrigger(trigger, sourceKind, sourceRow, 0);
}

}  // namespace

void CheckRegions(float oldX, float oldY, float newX, float newY, int32_t mover) {
    int32_t before = GetCell(oldX, oldY);
    int32_t after = GetCell(newX, newY);
    bool player = mover == 0;
    // A chain that loads another level ends the crossing: the regions are that level's.
    const LevelLoadWatch watch;
    // Values are compared, not positions: two cells with equal bits count as no crossing.
    if (before != after) {
        if (player) World.GroundHeight = 0;
        // Every exit runs before any entry, each in region order.
        for (int32_t r = 1; r <= kRegionCount && !watch.LevelLoaded(); ++r) {
            const RegionRecord& region = Data.RegionTable[r];
            // With before 3 and after 6, bit 1 exits here, bit 4 enters below and bit 2 runs
            // neither.
            if (!(before & region.RegionBit) || (after & region.RegionBit)) continue;
            if (player) {
                RunRegionTrigger(region.ExitTrigger, kSourcePlayer, 0);
            } else {
                RunRegionTrigger(region.MonsterExitTrigger, kSourceMonster, mover);
            }
        }
        for (int32_t r = 1; r <= kRegionCount && !watch.LevelLoaded(); ++r) {
            const RegionRecord& region = Data.RegionTable[r];
            if (!(after & region.RegionBit) || (before & region.RegionBit)) continue;
            if (player) {
                // Added before the entry trigger, so its chain already sees the new height.
                World.GroundHeight += region.RegionHeight;
                RunRegionTrigger(region.EntryTrigger, kSourcePlayer, 0);
            } else {
                RunRegionTrigger(region.MonsterEntryTrigger, kSourceMonster, mover);
            }
        }
    }
    // Tested even when the cell value did not change, since height alone can put the player below
    // ground.
    if (!watch.LevelLoaded() && World.PlayerZ < World.GroundHeight)
        RunRegionTrigger(Data.AreaCollisionTrigger, kSourcePlayer, 0);
}

}  // namespace vorrik
