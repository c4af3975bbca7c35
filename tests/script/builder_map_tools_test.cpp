/*
 * Exercises the level-building map operations: resetting to an empty level, turning a facing into
 * a cell step, and removing or adding the wall ahead of the player. The tests put values into the
 * shared Data, World, Input and Settings state, call a tool, then check the map, message boxes or
 * speech that results. Cells count from 1 while positions are fractions counted from 0, so
 * position 2.5 lies in cell 3.
 */
#include "engine/script/builder_map_tools.h"

#include "engine/audio/speech.h"
#include "engine/data/data_state.h"
#include "engine/data/table_ops.h"
#include "engine/input/input_state.h"
#include "engine/platform/platform.h"
#include "engine/shell/engine_settings.h"
#include "engine/world/map_cells.h"
#include "engine/world/world_state.h"
#include "engine_test.h"

namespace vorrik {
namespace {

using BuilderMapToolsTest = testing::EngineTest;

TEST_F(BuilderMapToolsTest, AnEmptyLevelIsOneOpenCellWithNothingInIt) {
    // A level in play: a walled 5 x 5 map, monsters, objects, triggers and labels.
    Data.MapWidth = Data.MapHeight = 5;
    Data.MapColumns = Data.MapRows = 5;
    Data.LevelMap.Allocate(5, 5);
    Data.PathGrid.Allocate(5, 5);
    Data.LevelMap(1, 1) = 1;
    Data.PathGrid(1, 1) = 0x10;
    ResizeMonsterTable(3);
    Data.MonsterCount = 3;
    ResizeObjectTable(2);
    Data.ObjectCount = 2;
    ResizeTriggerTable(4);
    Data.TriggerCount = 4;
    Data.LevelStartLabel = "Start";
    Data.LevelResumeLabel = "Resume";
    Data.KeystrokeTriggerCount = 2;
    Data.KeystrokeTriggerLabel[1] = "Key1";
    Data.KeystrokeTriggerLabel[2] = "Key2";
    // Player and stored start both begin away from 0.5, so the later checks pass only if the reset
    // writes each of them.
    World.PlayerX = World.PlayerY = 3.5f;
    // Position is reset but facing is not: the same 270 is expected in StartFacing afterwards.
    World.DirectionFacing = 270;
    Data.StartX = Data.StartY = 3.5f;  // the last level's start
    Data.RegionTable[2] = {.RegionName = "Tunnel", .EntryLabel = " 1 Tunnel", .EntryTrigger = 4};

    NewEmptyLevel();

    EXPECT_EQ(Data.MapWidth, 1);
    EXPECT_EQ(Data.MapHeight, 1);
    EXPECT_EQ(Data.MapColumns, 1);
    EXPECT_EQ(Data.MapRows, 1);
    // Fatal checks, because the lines below index cell (1, 1) and rely on the grid having the new
    // size.
    ASSERT_EQ(Data.LevelMap.Columns(), 1);
    ASSERT_EQ(Data.LevelMap.Rows(), 1);
    EXPECT_EQ(Data.LevelMap(1, 1), 0);  // no wall
    EXPECT_EQ(Data.PathGrid(1, 1), 0);
    EXPECT_FALSE(Data.LevelMap.Contains(2, 2));
    EXPECT_FLOAT_EQ(World.PlayerX, 0.5f);
    EXPECT_FLOAT_EQ(World.PlayerY, 0.5f);
    // The level's own start, which a save writes, is where the player stands.
    EXPECT_FLOAT_EQ(Data.StartX, 0.5f);
    EXPECT_FLOAT_EQ(Data.StartY, 0.5f);
    EXPECT_FLOAT_EQ(Data.StartFacing, 270);
    EXPECT_TRUE(Input.LevelBuildingMode);
    EXPECT_EQ(Data.MonsterCount, 0);
    EXPECT_EQ(Data.ObjectCount, 0);
    EXPECT_EQ(Data.TriggerCount, 0);
    EXPECT_EQ(Data.LevelStartLabel, "");
    EXPECT_EQ(Data.LevelResumeLabel, "");
    EXPECT_EQ(Data.KeystrokeTriggerLabel[1], "");
    EXPECT_EQ(Data.KeystrokeTriggerLabel[2], "");
    // The region stays for the new level; the old level's trigger it named does not.
    EXPECT_EQ(Data.RegionTable[2].RegionName, "Tunnel");
    EXPECT_EQ(Data.RegionTable[2].EntryLabel, "");
    EXPECT_EQ(Data.RegionTable[2].EntryTrigger, 0);
}

// Sectors are centred on the axes, and the cases pin their edges: 45 and 135 both step along +y,
// 136 and 225 along -x, 226 and 315 along -y. The +x sector wraps, taking 316 to 360 as well as 0
// to 44.9. Angles outside 0 to 360 are not wrapped: 400 gives no step rather than acting as 40.
TEST(FacingToStepTest, EachSectorGivesItsStep) {
    struct Case {
        float angle;
        int32_t x, y;
    };
    const Case cases[] = {{90, 0, 1},    {45, 0, 1},   {135, 0, 1}, {136, -1, 0}, {225, -1, 0},
                          {226, 0, -1},  {315, 0, -1}, {316, 1, 0}, {360, 1, 0},  {0, 1, 0},
                          {44.9f, 1, 0}, {400, 0, 0},  {-10, 0, 0}};
    for (const Case& c : cases) {
        // Starting from 7, which no case expects, shows that both outputs are written even when
        // the step is zero.
        int32_t x = 7, y = 7;
        FacingToStep(c.angle, x, y);
        EXPECT_EQ(x, c.x) << c.angle;
        EXPECT_EQ(y, c.y) << c.angle;
    }
}

class WallToolsTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        // The override replaces the base SetUp, so the base must be called explicitly, before the
        // fixture adds its own state.
        EngineTest::SetUp();
        TTSSetup(1, false);
        // A 6 x 6 map: the outer ring and one inner wall at (3, 4).
        Data.MapWidth = Data.MapHeight = 6;
        Data.LevelMap.Allocate(6, 6);
        Data.PathGrid.Allocate(6, 6);
        for (long c = 1; c <= 6; ++c)
            for (long r = 1; r <= 6; ++r)
                Data.LevelMap(c, r) = (c == 1 || c == 6 || r == 1 || r == 6) ? kWallBit : 0;
        // A second bit on this wall lets the tests tell clearing the wall bit from zeroing the
        // whole cell.
        Data.LevelMap(3, 4) = kWallBit | kRestrictedBit;
        // Position 2.5 is cell (3, 3), and facing 90 steps +y, so the wall ahead is (3, 4).
        World.PlayerX = World.PlayerY = 2.5f;
        World.DirectionFacing = 90;
    }
    // Gives an empty string when nothing has been spoken, since back() on an empty list is
    // undefined.
    std::string LastSpoken() const {
        return hp->speech.spoken.empty() ? "" : hp->speech.spoken.back().text;
    }
};

TEST_F(WallToolsTest, BlastingTellsWhyItRefuses) {
    struct Case {
        const char* what;
        bool designer;
        float x, facing;
        const char* box;  // nullptr: no box
    };
    // With y at 2.5, x 4.5 is cell (5, 3), so facing 0 looks at the ring cell (6, 3). From x 2.5
    // the cell ahead is (4, 3), which is open.
    const Case cases[] = {
        {"the edge in designer mode", true, 4.5f, 0, "Trying to leave maze!"},
        {"the edge in play", false, 4.5f, 0, nullptr},
        {"an open cell", false, 2.5f, 0, "There is no wall to get rid of."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Boxes accumulate across cases, so the list is emptied to count only this blast's.
        hp->window.boxes.clear();
        Settings.DeveloperMode = c.designer;
        World.PlayerX = c.x;
        World.DirectionFacing = c.facing;
        BlastWallAhead();
        if (c.box) {
            ASSERT_EQ(hp->window.boxes.size(), 1u);
            EXPECT_EQ(hp->window.boxes[0].text, c.box);
        } else {
            EXPECT_TRUE(hp->window.boxes.empty());
        }
        EXPECT_EQ(Data.LevelMap(6, 3), kWallBit);
    }
}

TEST_F(WallToolsTest, BlastingInPlayOpensAPassageWithoutAsking) {
    BlastWallAhead();
    // Only the confirmation is ruled out, by its title; other boxes may appear.
    for (const auto& b : hp->window.boxes) EXPECT_NE(b.title, "Blow up.");
    EXPECT_EQ(Data.LevelMap(3, 4), kRestrictedBit);  // the other bits stay
}

TEST_F(WallToolsTest, BlastingInTheBuilderAsksBeforeOpeningAPassage) {
    Input.LevelBuildingMode = true;
    Settings.DeveloperMode = true;
    // The No covers one box only. It leaves the wall standing, so the second blast meets the same
    // cell and takes the default answer.
    hp->window.AnswerNextBox(platform::kIdNo);
    BlastWallAhead();
    EXPECT_EQ(hp->window.boxes.back().text,
              "You are blowing through to another passage.  Is this OK?");
    EXPECT_EQ(Data.LevelMap(3, 4), kWallBit | kRestrictedBit);
    BlastWallAhead();  // the first button: Yes
    EXPECT_EQ(Data.LevelMap(3, 4), kRestrictedBit);
    EXPECT_EQ(LastSpoken(), "3");  // the player's own cell, by speech
}

TEST_F(WallToolsTest, AddingAWallAheadNeedsAnOpenInnerCell) {
    AddWallAhead();  // (3, 4) has its wall
    EXPECT_EQ(LastSpoken(), "Cell already has wall.");
    World.DirectionFacing = 180;
    World.PlayerX = 1.5f;  // west of here is the ring
    AddWallAhead();
    EXPECT_EQ(LastSpoken(), "Cell already has wall.");
    EXPECT_EQ(Data.LevelMap(1, 3), kWallBit);
    // From x 1.5, cell (2, 3), facing 0 now looks at the open inner cell (3, 3).
    World.DirectionFacing = 0;
    AddWallAhead();
    EXPECT_EQ(LastSpoken(), "Wall added.");
    EXPECT_EQ(Data.LevelMap(3, 3), kWallBit);
}

}  // namespace
}  // namespace vorrik
