/*
 * Checks the angle, distance, wall and line-of-sight functions against tables of cases. Bearings
 * are degrees counted counterclockwise with 0 east and 90 north, and a position on the map lies in
 * the cell numbered one above its whole part, so x 2.5 is in column 3. The numeric tests just pass
 * arguments and compare results, while the wall and sight tests first lay out a map and also read
 * the blocker that a call leaves in World.
 */
#include "engine/world/geometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/world/world_state.h"
#include "engine_test.h"
#include "world/map_fixture.h"

namespace vorrik {
namespace {

using testing::LayOutMap;

class GeometryTest : public testing::EngineTest {};

// A zero offset has no direction and gives 270, the same as due south. In the last row atan(0.5 /
// 2) is 14.036 degrees.
TEST_F(GeometryTest, Bearings) {
    struct Case {
        float dx, dy, bearing;
    } cases[] = {{0, 0, 270}, {0, 1, 90},    {0, -1, 270}, {-1, 0, 180}, {1, -1, 315},
                 {1, 1, 45},  {-1, -1, 225}, {-1, 1, 135}, {1, 0, 0},    {2, 0.5f, 14.036243f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(BearingDegrees(c.dx, c.dy), c.bearing, 1e-4) << c.dx << "," << c.dy;
    }
    // Fractions are dropped before the bearing is taken: (1, 1) to (3, 1) is due east, although y
    // really falls from 1.7 to 1.1.
    EXPECT_FLOAT_EQ(BearingBetweenCells(1.2f, 1.7f, 3.9f, 1.1f), 0);
    EXPECT_FLOAT_EQ(BearingBetweenCells(1.2f, 1.7f, 1.9f, 1.1f), 270) << "same cell";
    EXPECT_FLOAT_EQ(BearingBetweenCells(2.9f, 1.1f, 2.0f, 4.5f), 90);
}

TEST_F(GeometryTest, HeightCountsOnlyWithThreeDimensionalDistances) {
    float bearing = 0, elevation = -5;
    EXPECT_FLOAT_EQ(Distance3D(0, 0, 3, 4, 0, 12), 5);
    Bearing3D(1, 0, 1, bearing, elevation);
    EXPECT_FLOAT_EQ(elevation, -5) << "left untouched";

    // With height on, 5 along the ground and 12 up give sqrt(25 + 144) = 13. Elevations run
    // upwards from 0, so 45 degrees down is 315, and no offset at all counts as straight down,
    // 270.
    Def.Use3DDistances = true;
    EXPECT_FLOAT_EQ(Distance3D(0, 0, 3, 4, 0, 12), 13);
    struct Case {
        float dx, dy, dz, elevation;
    } cases[] = {{1, 0, 1, 45},  {0, 0, 1, 90},   {0, 0, -1, 270},
                 {0, 0, 0, 270}, {1, 0, -1, 315}, {0, 2, 0, 0}};
    for (const Case& c : cases) {
        Bearing3D(c.dx, c.dy, c.dz, bearing, elevation);
        EXPECT_NEAR(elevation, c.elevation, 1e-4) << c.dx << "," << c.dy << "," << c.dz;
    }
}

TEST_F(GeometryTest, AngleFolding) {
    struct Case {
        float a, b, difference, shortest;
    } cases[] = {
        // AngleDifference(a, b) keeps +-180; ShortestAngleDiff(a, b) = b - a never gives +180.
        {10, 350, 20, -20},  {350, 10, -20, 20}, {0, 180, -180, -180},
        {180, 0, 180, -180}, {90, 45, 45, -45},  {0, 0, 0, 0},
    };
    // For 10 and 350, a - b is -340 and folds to 20, while b - a is 340 and folds to -20.
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(AngleDifference(c.a, c.b), c.difference) << c.a << "," << c.b;
        EXPECT_FLOAT_EQ(ShortestAngleDiff(c.a, c.b), c.shortest) << c.a << "," << c.b;
    }
    // One turn at most is added or taken off, so 0 + 720 comes back as 360, not 0.
    struct Wrap {
        float angle, delta, result;
    } wraps[] = {{350, 20, 10}, {10, -20, 350},      {0, 360, 0},
                 {0, 720, 360}, {359, 0.5f, 359.5f}, {0, -360, 0}};
    for (const Wrap& w : wraps) {
        EXPECT_FLOAT_EQ(NormalizeAngle(w.angle, w.delta), w.result) << w.angle << "+" << w.delta;
    }
}

TEST_F(GeometryTest, TurnTowardsTakesTheShorterWayAndClockwiseWhenOpposite) {
    // A step that would overshoot lands on the target: 350 to 10 is 20 degrees, less than the step
    // of 45. Opposite angles turn downwards, 0 - 45 giving 315.
    struct Case {
        float current, target, step, result;
    } cases[] = {{350, 10, 45, 10}, {0, 180, 45, 315}, {0, 90, 10, 10},
                 {10, 0, 45, 0},    {20, 340, 10, 10}, {340, 20, 10, 350}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(TurnTowards(c.current, c.target, c.step), c.result)
            << c.current << "->" << c.target;
    }
}

// Left is the next multiple of 90 strictly above the angle and right the next one strictly below,
// wrapping at 0, so 90 goes to 180 and 0. With a tolerance, 89.99995 would count as 90 and turn
// left to 180. The angles outside 0 to 360 give 0 both ways.
TEST_F(GeometryTest, NextRightAnglesOnAndAroundTheirBoundaries) {
    struct Case {
        float angle, left, right;
    } cases[] = {
        {0, 90, 270},
        {45, 90, 0},
        {89.9999f, 90, 0},
        {89.99995f, 90, 0},
        {90, 180, 0},
        {90.00005f, 180, 90},
        {135, 180, 90},
        {180, 270, 90},
        {180.0001f, 270, 180},
        {269.9999f, 270, 180},
        {270, 360, 180},
        {359.9999f, 360, 270},
        {-1, 0, 0},
        {400, 0, 0},
    };
    for (const Case& c : cases) {
        float angle = c.angle;
        EXPECT_FLOAT_EQ(NextRightAngleLeft(angle), c.left) << c.angle;
        EXPECT_FLOAT_EQ(angle, c.angle) << "only 360 is rewritten";
        EXPECT_FLOAT_EQ(NextRightAngleRight(c.angle), c.right) << c.angle;
    }
    float east = 360;
    EXPECT_FLOAT_EQ(NextRightAngleLeft(east), 90);
    EXPECT_FLOAT_EQ(east, 0) << "the caller's 360 becomes 0";
    EXPECT_FLOAT_EQ(NextRightAngleRight(360), 270);
}

TEST_F(GeometryTest, WallTestAndCellWords) {
    LayOutMap({"######", "#....#", "#.#..#", "#....#", "######"});
    EXPECT_EQ(GetCell(0.5f, 0.5f), 1) << "the outer ring is stored as wall here";
    EXPECT_EQ(GetCell(2.5f, 2.5f), 1) << "cell (3, 3)";
    EXPECT_EQ(GetCell(1.5f, 1.5f), 0);
    EXPECT_EQ(GetCell(-1.5f, 1.5f), 0) << "outside the array";
    EXPECT_EQ(GetCell(6.5f, 1.5f), 0);
    EXPECT_EQ(GetCell(1e30f, 1.5f), 0);

    Data.LevelMap(1, 3) = 0;  // the ring is a wall even when its word says open
    // A cell owns its lower edge but not its upper one: x 1 is already in column 2, and x 5 is in
    // column 6, the ring. NAN counts as wall.
    struct Case {
        float x, y;
        bool wall;
    } cases[] = {{0.5f, 2.5f, true},  {1, 1, false},      {0.999f, 2, true}, {4.999f, 2, false},
                 {5, 2, true},        {2, 3.999f, false}, {2, 4, true},      {2.5f, 2.5f, true},
                 {2.5f, 1.5f, false}, {NAN, 2, true}};
    for (const Case& c : cases) {
        World.BlockerKind = 0;
        EXPECT_EQ(IsWall(c.x, c.y), c.wall) << c.x << "," << c.y;
        EXPECT_EQ(World.BlockerKind, c.wall ? 1 : 0) << c.x << "," << c.y;
    }
    Data.LevelMap(2, 2) = 1;
    EXPECT_TRUE(IsWall(1, 1)) << "(1, 1) lies in cell (2, 2)";
}

TEST_F(GeometryTest, LineOfSightStopsAtTheFirstWall) {
    LayOutMap({"#######", "#.....#", "#...#.#", "#.....#", "#######"});
    // East along row 3 (y 2.5) from x 1.5: the wall cell (5, 3) begins at x 4.
    float t = LineOfSight(1.5f, 2.5f, 0, 0, 0.1f, 0, 0, 4, false);
    // A blocked line returns minus the distance marched, a clear one of given length 0. The wall
    // is 2.5 ahead, and the first step of 0.1 counted inside it ends at 2.6.
    EXPECT_NEAR(t, -2.6f, 1e-3) << "the first step inside the wall";
    EXPECT_EQ(World.BlockerKind, 1);
    EXPECT_FLOAT_EQ(LineOfSight(1.5f, 2.5f, 0, 0, 0.1f, 0, 0, 2.4f, false), 0) << "short of it";
    EXPECT_FLOAT_EQ(LineOfSight(1.5f, 1.5f, 0, 0, 0.1f, 0, 0, 4, false), 0) << "a row below";
    EXPECT_FLOAT_EQ(LineOfSight(1.5f, 2.5f, 0, 0, 0.1f, 0, 0, 0.05f, false), 0)
        << "shorter than a step: no step, clear";

    // A step of 0 or less would march for ever; it is taken as 0.1.
    for (float step : {0.0f, -1.0f, NAN}) {
        EXPECT_NEAR(LineOfSight(1.5f, 2.5f, 0, 0, step, 0, 0, 4, false), -2.6f, 1e-3) << step;
    }

    World.PlayerX = 1.5f;
    World.PlayerY = 2.5f;
    EXPECT_FALSE(IsClearLineToPlayer(5.5f, 2.5f));
    // This line passes below the wall cell: between x 5 and x 4 its y goes from 1.625 to 1.875,
    // under the cell's edge at y 2.
    EXPECT_TRUE(IsClearLineToPlayer(5.5f, 1.5f));
    EXPECT_TRUE(IsClearLineToPlayer(3.5f, 3.5f));
}

TEST_F(GeometryTest, LineOfSightToAMonsterEndsAtItsBody) {
    LayOutMap({"#######", "#.....#", "#...#.#", "#.....#", "#######"});
    Data.MonsterTable.Resize(2);
    Data.MonsterCount = 2;
    Data.MonsterTable[1].PositionX = 5.5f;  // behind the wall cell
    Data.MonsterTable[1].PositionY = 2.5f;
    Data.MonsterTable[2].PositionX = 3.5f;  // before it
    Data.MonsterTable[2].PositionY = 2.5f;
    Data.MonsterTable[2].Size = 0.5f;

    EXPECT_LT(LineOfSight(1.5f, 2.5f, 0, 1, 0.1f, -1, 0, 0, false), 0);
    // The -1 aims the march at the monster. Its body begins 2.0 - 0.5 = 1.5 away, and a clear
    // march to a monster returns a positive distance instead of 0.
    float t = LineOfSight(1.5f, 2.5f, 0, 2, 0.1f, -1, 0, 0, false);
    EXPECT_GT(t, 1.5f) << "beyond the length to the body";
    EXPECT_LT(t, 1.61f);

    // Given another angle the march follows the facing over the same length: to the
    // north it reaches the outer ring at y 4.
    Data.MonsterTable[2].Size = 0;
    World.DirectionFacing = 90;
    EXPECT_LT(LineOfSight(1.5f, 2.5f, 0, 2, 0.1f, 0, 0, 0, false), -1.4f);
    World.DirectionFacing = 0;
    EXPECT_GT(LineOfSight(1.5f, 2.5f, 0, 2, 0.1f, 0, 0, 0, false), 0);

    // Closer than one step plus its size: no step is made, so nothing can block.
    World.BlockerKind = 0;
    Data.MonsterTable[2].PositionX = 0.6f;
    Data.MonsterTable[2].Size = 0.1f;
    EXPECT_GT(LineOfSight(0.5f, 2.5f, 0, 2, 0.1f, -1, 0, 0, false), 0) << "start in the ring";
    EXPECT_EQ(World.BlockerKind, 0);
}

TEST_F(GeometryTest, SmallNumericHelpers) {
    struct Significant {
        int32_t n, digits, result;
    } cases[] = {{-5, 2, 0},    {1000, 1, 1000}, {12345, 2, 12000}, {987, 3, 987},
                 {987, 0, 987}, {0, 2, 0},       {19, 1, 10},       {2147483647, 2, 2100000000}};
    // Digits beyond the wanted ones become 0 without rounding up, so 19 to one digit is 10. Asking
    // for 0 digits returns the number unchanged, and -5 gives 0.
    for (const Significant& c : cases) {
        EXPECT_EQ(RoundSignificant(c.n, c.digits), c.result) << c.n << "/" << c.digits;
    }
    EXPECT_EQ(NumToStr(-42), "-42");
    EXPECT_EQ(NumToStr(7), "7");
    EXPECT_TRUE(IsBetween(10, 5, 5));
    EXPECT_TRUE(IsBetween(5, 10, 7));
    EXPECT_FALSE(IsBetween(5, 10, 10.5f));
    EXPECT_EQ(SignOfSingle(-0.5f), -1);
    EXPECT_EQ(SignOfSingle(0), 0);
    EXPECT_EQ(SignOfSingle(3), 1);
    EXPECT_FLOAT_EQ(MaxSingle(2, 3), 3);
    EXPECT_FLOAT_EQ(MinSingle(2, 3), 2);
    for (int i = 0; i < 20; ++i) {
        float r = RandomBetween(2, 4);
        EXPECT_GE(r, 2);
        EXPECT_LT(r, 4);
    }
    float x = 1, y = 1;
    MovePolar(x, y, 90, 2);
    EXPECT_NEAR(x, 1, 1e-6);
    EXPECT_NEAR(y, 3, 1e-6);
    float z = 0;
    // x and y carry on from the move above, so the start is (1, 3, 0). An elevation of 30 splits
    // the 2 into 2 * cos 30 = sqrt(3) along the ground and 2 * sin 30 = 1 up.
    MovePolar3D(x, y, z, 180, 30, 2);
    EXPECT_NEAR(x, 1 - std::sqrt(3.0f), 1e-5);
    EXPECT_NEAR(z, 1, 1e-5);
}

}  // namespace
}  // namespace vorrik
