/*
 * Checks ComputeWallIndicators in a small walled room: from a facing in degrees it must name the
 * nearest compass quarter, pick that quarter's sound and give an offset from its centre. The
 * facing goes in through World.DirectionFacing, the three answers come back in word, offset and
 * sound, and the wall flags and display bounds are read from World afterwards. SetUp supplies the
 * sounds, the map and the player's position that the cases rely on.
 */
#include "engine/world/compass.h"

#include <gtest/gtest.h>

#include "engine/data/definition.h"
#include "engine/world/world_state.h"
#include "engine_test.h"
#include "world/map_fixture.h"

namespace vorrik {
namespace {

class CompassTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Def.WallIndicatorSounds[1] = "e.wav";
        Def.WallIndicatorSounds[2] = "n.wav";
        Def.WallIndicatorSounds[3] = "w.wav";
        Def.WallIndicatorSounds[4] = "s.wav";
        testing::LayOutMap({"######", "#....#", "#....#", "#....#", "######"});
        World.PlayerX = 2.5f;
        World.PlayerY = 2.5f;
    }
    std::string word, sound;
    int32_t offset = 0;
};

// The offset is the angle from the quarter's centre times 1500/45, rounded: 100 lies 10 past
// north, so 333, and 44.9 gives 1497. A quarter owns its lower edge, so 45 is already north, at
// -1500.
TEST_F(CompassTest, QuadrantWordSoundAndOffset) {
    struct Case {
        float facing;
        const char* word;
        const char* sound;
        int32_t offset;
    } cases[] = {{0, "EAST", "e.wav", 0},          {45, "NORTH", "n.wav", -1500},
                 {44.9f, "EAST", "e.wav", 1497},   {100, "NORTH", "n.wav", 333},
                 {80, "NORTH", "n.wav", -333},     {315, "EAST", "e.wav", -1500},
                 {314.9f, "SOUTH", "s.wav", 1497}, {180, "WEST", "w.wav", 0},
                 {359.9f, "EAST", "e.wav", -3}};
    for (const Case& c : cases) {
        World.DirectionFacing = c.facing;
        ComputeWallIndicators(World.DirectionFacing, word, offset, sound);
        EXPECT_EQ(word, c.word) << c.facing;
        EXPECT_EQ(sound, c.sound) << c.facing;
        EXPECT_EQ(offset, c.offset) << c.facing;
    }
    // The wrapped facing is left in World.DirectionFacing, and 360.4 comes back as 0, not 0.4.
    for (auto [facing, kept] : {std::pair{400.0f, 40.0f}, {360.4f, 0.0f}, {360.0f, 0.0f}}) {
        World.DirectionFacing = facing;
        ComputeWallIndicators(World.DirectionFacing, word, offset, sound);
        EXPECT_FLOAT_EQ(World.DirectionFacing, kept) << facing;
    }
}

TEST_F(CompassTest, WallFlagsFillTheCornerBetweenTwoWalls) {
    // Facing north at (2.5, 2.5) in cell (3, 3): left (1.5, 2.5) and ahead (2.5, 3.5).
    Data.LevelMap(2, 3) = kWallBit;
    Data.LevelMap(3, 4) = kWallBit;
    World.DirectionFacing = 90;
    ComputeWallIndicators(World.DirectionFacing, word, offset, sound);
    EXPECT_TRUE(World.WallFlags[1]);
    EXPECT_TRUE(World.WallFlags[2]) << "front-left closed although its cell is open";
    EXPECT_TRUE(World.WallFlags[3]);
    EXPECT_FALSE(World.WallFlags[4]);
    EXPECT_FALSE(World.WallFlags[5]);
    EXPECT_EQ(World.DisplayMinX, 1);
    EXPECT_EQ(World.DisplayMaxX, 4);
    EXPECT_EQ(World.DisplayMinY, 2);
    EXPECT_EQ(World.DisplayMaxY, 4);

    // Facing east, the cell to the left (2.5, 3.5) is a wall and ahead (3.5, 2.5) is open.
    World.DirectionFacing = 0;
    ComputeWallIndicators(World.DirectionFacing, word, offset, sound);
    EXPECT_TRUE(World.WallFlags[1]);
    // One wall beside the corner is not enough: the left is closed but ahead is open, so the
    // front-left flag stays down.
    EXPECT_FALSE(World.WallFlags[2]);
    EXPECT_FALSE(World.WallFlags[3]);
    EXPECT_EQ(World.DisplayMinX, 2);
    EXPECT_EQ(World.DisplayMaxY, 4);
}

}  // namespace
}  // namespace vorrik
