#include "engine/world/listening.h"

#include <gtest/gtest.h>

#include <array>

#include "engine/world/world_state.h"
#include "engine_test.h"
#include "world/map_fixture.h"

namespace vorrik {
namespace {

using ListeningTest = testing::EngineTest;

TEST_F(ListeningTest, FacingOctantAndOffset) {
    struct Case {
        float facing;
        int32_t octant;
        float offset;
    } cases[] = {{0, 1, 0},          {360, 1, 0},         {22.5f, 1, 22.5f}, {22.6f, 2, -22.4f},
                 {90, 3, 0},         {100, 3, 10},        {180, 5, 0},       {200, 5, 20},
                 {337.5f, 8, 22.5f}, {337.6f, 1, -22.4f}, {270, 7, 0}};
    for (const Case& c : cases) {
        int32_t facingOctant = 0, slotOctant = 0, pan = 0;
        float offset = 0;
        SlotDirection(c.facing, 3, facingOctant, slotOctant, pan, offset);
        EXPECT_EQ(facingOctant, c.octant) << c.facing;
        EXPECT_EQ(slotOctant, c.octant) << "the ahead slot points along the facing";
        EXPECT_NEAR(offset, c.offset, 1e-3) << c.facing;
    }
}

TEST_F(ListeningTest, SlotOctantsAndPans) {
    struct Case {
        float facing;
        std::array<int32_t, 5> octants;
        std::array<int32_t, 5> pans;
    } cases[] = {
        {90, {5, 4, 3, 2, 1}, {-3000, -1500, 0, 1500, 3000}},
        {0, {3, 2, 1, 8, 7}, {-3000, -1500, 0, 1500, 3000}},
        // The facing's offset in its octant shifts every pan: 10 degrees is 333.33.
        {10, {3, 2, 1, 8, 7}, {-2667, -1167, 333, 1833, 3333}},
        {22.5f, {3, 2, 1, 8, 7}, {-2250, -750, 750, 2250, 3750}},
        {22.6f, {4, 3, 2, 1, 8}, {-3747, -2247, -747, 753, 2253}},
        {315, {2, 1, 8, 7, 6}, {-3000, -1500, 0, 1500, 3000}},
    };
    for (const Case& c : cases) {
        for (int32_t slot = 1; slot <= 5; ++slot) {
            int32_t facingOctant = 0, slotOctant = 0, pan = 0;
            float offset = 0;
            SlotDirection(c.facing, slot, facingOctant, slotOctant, pan, offset);
            EXPECT_EQ(slotOctant, c.octants[slot - 1]) << c.facing << " slot " << slot;
            EXPECT_EQ(pan, c.pans[slot - 1]) << c.facing << " slot " << slot;
        }
    }
}

TEST_F(ListeningTest, OpenSlotsFollowTheNeighbourCells) {
    // The player stands at (2.5, 2.5) in cell (3, 3), facing north: west open, north-west
    // and north walls, the north-east diagonal open although both cells beside it are
    // walls, east a wall.
    testing::LayOutMap({"######",  //
                        "###..#",  //
                        "#..#.#",  //
                        "#....#",  //
                        "######"});
    FindOpenDirections(90, 2.5f, 2.5f);
    EXPECT_EQ(World.SlotOpenDirection[1], 5);
    EXPECT_EQ(World.SlotOpenDirection[2], 0);
    EXPECT_EQ(World.SlotOpenDirection[3], 0);
    EXPECT_EQ(World.SlotOpenDirection[4], 2);
    EXPECT_EQ(World.SlotOpenDirection[5], 0);
    EXPECT_EQ(World.SlotPan[3], 0) << "a closed slot keeps its pan";
    EXPECT_EQ(World.SlotPan[5], 3000);
}

TEST_F(ListeningTest, ArmedTurnsFireWhenTheirSideOpens) {
    testing::LayOutMap({"#####", "#...#", "#####"});
    World.TurnLeftAtOpening = true;
    World.TurnRightAtOpening = true;
    // Facing east along the corridor both sides are walls: the turns stay armed.
    FindOpenDirections(0, 2.5f, 1.5f);
    EXPECT_FALSE(World.SnapLeftRequest);
    EXPECT_FALSE(World.SnapRightRequest);
    EXPECT_TRUE(World.TurnLeftAtOpening);
    EXPECT_TRUE(World.TurnRightAtOpening);
    // Facing north, west and east open at once: both turns fire in the same call.
    FindOpenDirections(90, 2.5f, 1.5f);
    EXPECT_TRUE(World.SnapLeftRequest);
    EXPECT_TRUE(World.SnapRightRequest);
    EXPECT_FALSE(World.TurnLeftAtOpening);
    EXPECT_FALSE(World.TurnRightAtOpening);
}

TEST_F(ListeningTest, NeighboursOnTheRingOrBeyondTheMapAreWalls) {
    testing::LayOutMap({"#####", "#...#", "#####"});
    // Even with the ring's wall bits cleared, nothing beyond the walkable area opens.
    for (long c = 1; c <= 5; ++c)
        for (long r = 1; r <= 3; ++r) Data.LevelMap(c, r) = 0;
    for (auto [x, y] : {std::pair{0.5f, 1.5f}, {-3.0f, 1.5f}, {9.5f, 9.5f}, {2.5f, -1.0f}}) {
        FindOpenDirections(180, x, y);
        for (int slot = 1; slot <= 5; ++slot)
            EXPECT_EQ(World.SlotOpenDirection[slot], 0) << x << "," << y << " slot " << slot;
    }
}

}  // namespace
}  // namespace vorrik
