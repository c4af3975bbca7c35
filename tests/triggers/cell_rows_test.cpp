/*
 * Runs trigger rows of kinds 8, 12, 21 and 34 on a small walled map and checks where the player,
 * monsters and objects land, which cells gain or lose a flag bit, and which arrows lie on the path
 * grid. Rows go into the trigger table one at a time, and the results are read back from the
 * global Data and World state. A position p lies in cell floor(p) + 1, so x = 7.5 is column 8. A
 * span of cells is packed as first + 100 * last. Where a search fails, the tests reseed and replay
 * Rnd() by hand to count its draws.
 */
#include <gtest/gtest.h>

#include <bit>

#include "engine/base/random.h"
#include "engine/triggers/path_rows.h"
#include "engine/world/geometry.h"
#include "engine/world/map_cells.h"
#include "engine/world/world_state.h"
#include "trigger_fixture.h"
#include "world/map_fixture.h"

namespace vorrik {
namespace {

using testing::LayOutMap;
using testing::Owned;
using testing::TriggerRow;

constexpr int32_t kRegionBit = 32;

class CellRowsTest : public testing::TriggerTest {
  protected:
    void SetUp() override {
        TriggerTest::SetUp();
        // 12 x 10 cells with the outer ring and a wall block in the middle.
        LayOutMap({"############", "#..........#", "#..........#", "#....##....#", "#....##....#",
                   "#..........#", "#..........#", "#..........#", "#..........#", "############"});
        // A fixed seed makes the random spots the same in every run.
        SeedRandom(11);
    }
    // Empties the table first, so that the added row is the one that index 1 runs.
    void RunRow(TriggerRecord t, int32_t kind = kSourcePlayer, int32_t source = 0) {
        Data.TriggerTable.Resize(0);
        Data.TriggerCount = 0;
        Add(std::move(t));
        RunTrigger(1, kind, source, 0);
    }
    int CellsWith(int32_t bit) {
        int n = 0;
        for (long c = 1; c <= 12; ++c)
            for (long r = 1; r <= 10; ++r) n += (Data.LevelMap(c, r) & bit) != 0;
        return n;
    }
    // Both ends are included, and the bit is ORed in so that the cells keep their other flags.
    void MarkRegion(long c1, long c2, long r1, long r2) {
        for (long c = c1; c <= c2; ++c)
            for (long r = r1; r <= r2; ++r) Data.LevelMap(c, r) |= kRegionBit;
    }
};

TEST_F(CellRowsTest, TeleportCharacterToASpotARandomSpotOrARegion) {
    RunRow(TriggerRow(8, 6.5, 5.5, 90));  // inside the wall block: not tested
    EXPECT_EQ(World.PlayerX, 6.5f);
    EXPECT_EQ(World.PlayerY, 5.5f);
    EXPECT_EQ(World.DirectionFacing, 90);

    for (int i = 0; i < 20; ++i) {
        RunRow(TriggerRow(8, 0, 0, 180));
        EXPECT_FALSE(IsWall(World.PlayerX, World.PlayerY));
    }
    MarkRegion(9, 10, 7, 8);
    for (int i = 0; i < 20; ++i) {
        RunRow(TriggerRow(8, -100, kRegionBit, 0));
        EXPECT_NE(GetCell(World.PlayerX, World.PlayerY) & kRegionBit, 0);
    }
}

TEST_F(CellRowsTest, TeleportCharacterTakesTheLastOf2000DrawsWhenNoSpotIsGood) {
    // No cell carries bit 64: after 2,000 draws the player stands where the last one fell.
    SeedRandom(3);
    float x = 0, y = 0;
    // Replays the search by hand: x is drawn before y, and the same float arithmetic allows the
    // exact comparison below.
    for (int i = 0; i < 2000; ++i) {
        x = static_cast<float>(Rnd()) * Data.MapWidth;
        y = static_cast<float>(Rnd()) * Data.MapHeight;
    }
    const double next = Rnd();
    SeedRandom(3);
    RunRow(TriggerRow(8, -100, 64, 0));
    EXPECT_EQ(World.PlayerX, x);
    EXPECT_EQ(World.PlayerY, y);
    EXPECT_EQ(Rnd(), next);  // no draw beyond the 2,000th
}

TEST_F(CellRowsTest, SetCellStatusCoversTheRectangleInEitherCornerOrder) {
    struct Case {
        double bit, columns, rows;
        int cells;
    };
    // 2 + 100 * 4 = 402 means columns 2 to 4; with rows 3 to 6 that is 3 * 4 = 12 cells. In the
    // fourth case the last row 9 has no effect, or five cells would be marked. The final case is
    // cut to columns 3..12 and rows 2..10.
    const Case cases[] = {
        {kRegionBit, 2 + 100 * 4, 3 + 100 * 6, 12},        // columns 2..4, rows 3..6
        {kRegionBit, 4 + 100 * 2, 6 + 100 * 3, 12},        // the same, corners swapped
        {kRegionBit, 4 + 100 * 2, 3 + 100 * 6, 12},        // one axis each way
        {kRegionBit, 7, 5 + 100 * 9, 1},                   // last column 0: one cell
        {kRegionBit, 3 + 100 * 40, 2 + 100 * 70, 10 * 9},  // held to the map
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.columns);
        // Cleared for each case, since marks left by the one before would add to the count.
        for (long col = 1; col <= 12; ++col)
            for (long r = 1; r <= 10; ++r) Data.LevelMap(col, r) &= ~kRegionBit;
        RunRow(TriggerRow(12, c.bit, c.columns, c.rows));
        EXPECT_EQ(CellsWith(kRegionBit), c.cells);
    }
    // A negative bit clears. The rectangle is the 90 cells that the last case left marked, so none
    // may remain.
    RunRow(TriggerRow(12, -kRegionBit, 3 + 100 * 12, 2 + 100 * 10));
    EXPECT_EQ(CellsWith(kRegionBit), 0);
    RunRow(TriggerRow(12, kWallBit, 3, 3));
    EXPECT_TRUE(IsWall(2.5f, 2.5f));
}

TEST_F(CellRowsTest, SetCellStatusOfTheTriggeredCellAndOffTheMap) {
    Settings.DeveloperMode = true;
    World.PlayerX = 7.5f;
    World.PlayerY = 1.2f;
    // Zero for both spans means the cell the player stands in: (7.5, 1.2) is column 8, row 2.
    RunRow(TriggerRow(12, kRegionBit, 0, 0));
    EXPECT_NE(Data.LevelMap(8, 2) & kRegionBit, 0);
    EXPECT_EQ(CellsWith(kRegionBit), 1);
    EXPECT_TRUE(Boxes().empty());
    RunRow(TriggerRow(12, kRegionBit, 50 + 100 * 60, 50));  // wholly off the map: skipped
    EXPECT_EQ(CellsWith(kRegionBit), 1);
    EXPECT_EQ(Boxes().size(), 1u);
    RunRow(TriggerRow(12, -2147483648.0, 8, 2));  // a bit beyond 32 bits: skipped
    EXPECT_EQ(CellsWith(kRegionBit), 1);
    EXPECT_EQ(Boxes().size(), 2u);
}

TEST_F(CellRowsTest, TeleportMovesMonstersAndObjects) {
    const int32_t m = AddMonster(3.5f, 3.5f);
    const int32_t o = AddObject(8.5f, 8.5f);
    RunRow(Owned(TriggerRow(21, 9.25, 2.75), 1, 3001));  // a given spot
    EXPECT_EQ(Data.MonsterTable[m].PositionX, 9.25f);
    EXPECT_EQ(Data.MonsterTable[m].PositionY, 2.75f);

    // The row's -5 takes its reach from this variable, whereas -100 further down selects a region
    // by its bit.
    Var(5) = 2.0;
    for (int i = 0; i < 20; ++i) {
        // Read again on every turn, because the reach counts from where the object stands now,
        // along each axis separately.
        const float x0 = Data.ObjectTable[o].PositionX, y0 = Data.ObjectTable[o].PositionY;
        RunRow(Owned(TriggerRow(21, -5, 0), 2, 0), kSourceObject, o);  // within variable 5
        const float x = Data.ObjectTable[o].PositionX, y = Data.ObjectTable[o].PositionY;
        EXPECT_LE(std::abs(x - x0), 2.0f);
        EXPECT_LE(std::abs(y - y0), 2.0f);
        EXPECT_FALSE(IsWall(x, y));
        EXPECT_TRUE(x >= 1 && y >= 1 && x < 11 && y < 9);
    }
    MarkRegion(2, 3, 8, 9);
    RunRow(Owned(TriggerRow(21, -100, kRegionBit), 1, 3001));
    EXPECT_NE(GetCell(Data.MonsterTable[m].PositionX, Data.MonsterTable[m].PositionY) & kRegionBit,
              0);
}

TEST_F(CellRowsTest, TeleportGivesUpAfter2000Draws) {
    Settings.DeveloperMode = true;
    const int32_t m = AddMonster(3.5f, 3.5f);
    // Position (3.5, 3.5) is in cell (4, 4). With distance 0 every draw falls there, and the
    // restricted bit makes each one fail.
    Data.LevelMap(4, 4) |= kRestrictedBit;
    Data.TriggerTable.Resize(0);
    Data.TriggerCount = 0;
    TriggerRecord row = Owned(TriggerRow(21, 0.0, 0), 1, 3001);  // distance 0: only here
    row.TriggerName = " 3 jump";
    row.TriggerLine = "TELEPORT RAT RANDOM WITHINDISTANCE 0";
    Add(row);
    SeedRandom(5);
    RunTrigger(1, kSourcePlayer, 0, 0);
    // Unlike the player in the test above, the monster stays where it was when every draw fails.
    EXPECT_EQ(Data.MonsterTable[m].PositionX, 3.5f);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text,
              "Could not find place to teleport to after 2000 tries. Look into scripts and map. "
              "Trigger:  3 jump TELEPORT RAT RANDOM WITHINDISTANCE 0");
    // Each draw takes two numbers: 4,000 were used.
    const double used = [] {
        SeedRandom(5);
        for (int i = 0; i < 4000; ++i) Rnd();
        return Rnd();
    }();
    // The count above moved the generator on, so it is seeded again; the same row is still in the
    // table and fails a second time.
    SeedRandom(5);
    RunTrigger(1, kSourcePlayer, 0, 0);
    EXPECT_EQ(Rnd(), used);
}

TEST_F(CellRowsTest, PathSteppingLaysAndClearsArrows) {
    // Each layer has four bits of the cell's number: layer 3 is bits 12 to 15.
    auto arrows = [](int32_t layer, long c, long r) {
        return (static_cast<uint32_t>(Data.PathGrid(c, r)) >> (4 * layer)) & 0xF;
    };
    PathStepBetweenCells(2, 2, 2, 9, 3);
    for (long r = 2; r <= 9; ++r) EXPECT_EQ(arrows(3, 2, r), 2u) << r;  // north
    PathStepBetweenCells(9, 5, 4, 5, 1);
    for (long c = 4; c <= 9; ++c) EXPECT_EQ(arrows(1, c, 5), 4u) << c;  // west
    // A path that ends where it starts still lays an arrow.
    PathStepBetweenCells(5, 5, 5, 5, 2);
    EXPECT_EQ(arrows(2, 5, 5), 1u);  // east

    // Layer 4 starts as 1 and layer 1 as 2 in every cell. The row's -4 clears layer 4 over columns
    // 3..6 and rows 2..9, 4 * 8 = 32 cells, whichever corner comes first.
    for (bool swapped : {false, true}) {
        for (long c = 1; c <= 12; ++c)
            for (long r = 1; r <= 10; ++r) Data.PathGrid(c, r) = 0x1 << 16 | 0x2 << 4;
        if (swapped)
            RunRow(TriggerRow(34, -4, 6 + 100 * 3, 2 + 100 * 9));
        else
            RunRow(TriggerRow(34, -4, 3 + 100 * 6, 9 + 100 * 2));
        int cleared = 0;
        for (long c = 1; c <= 12; ++c)
            for (long r = 1; r <= 10; ++r) {
                cleared += arrows(4, c, r) == 0;
                EXPECT_EQ(arrows(1, c, r), 2u);  // other layers untouched
            }
        EXPECT_EQ(cleared, 32);
    }
    // Cells off the grid are left out, however far the row reaches.
    RunRow(TriggerRow(34, 6, 11 + 100 * 99, 3));
    // Column 12 is the last on the map. The fill above left layer 6 at zero, so this east arrow
    // comes from the row just run.
    EXPECT_EQ(arrows(6, 12, 3), 1u);
}

}  // namespace
}  // namespace vorrik
