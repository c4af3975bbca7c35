/*
 * Sends activity numbers to the walk key handler and checks the requests it leaves in World and
 * Def. The handler moves nothing itself here: it sets step sizes, walking flags, turn targets and
 * vehicle speed for others to carry out. Many tests send several activities in a row on purpose,
 * because the outcome depends on what earlier ones left, such as a pending turn target or an armed
 * turn.
 */
#include "engine/input/walk_keys.h"

#include <gtest/gtest.h>

#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/input/input_state.h"
#include "engine/shell/shell_state.h"
#include "engine/world/world_state.h"
#include "engine_test.h"

namespace vorrik {
namespace {

class WalkKeysTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Def.FStepSize = 0.4f;
        Def.BStepSize = 0.5f;
        Def.SingleStepInterval = 0.3f;
        Def.QuarterTurnRate = 0.05;
        // Differs from QuarterTurnRate, so the turn tests can see that a turn key puts 0.05 in its
        // place.
        Def.TurnInterval = 0.2f;  // as the joystick may have left it
        World.StepInterval = 1;
    }
    // The handler returns true only for activities it knows, so each use also checks that the
    // number is a walk key.
    static void Run(int activity) { EXPECT_TRUE(RunWalkKeyActivity(activity)) << activity; }
};

TEST_F(WalkKeysTest, WalkingAndSingleSteps) {
    struct Case {
        int activity;
        bool walking, single;
        float stepSize, angleOffset;
    } cases[] = {
        {28, true, false, 0.4f, 0},   {29, true, false, -0.5f, 0}, {25, true, false, 0.3f, -90},
        {27, true, false, 0.3f, 90},  {14, false, true, 0.4f, 0},  {16, false, true, -0.5f, 0},
        {24, false, true, 0.3f, -90}, {26, false, true, 0.3f, 90},
    };
    for (const Case& c : cases) {
        // Clears what the case before left, which is why StepInterval has to be set again. A
        // walking key must leave that 1 alone, while a single step replaces it with
        // SingleStepInterval.
        World = {};
        World.Walking = !c.walking;  // a single step ends walking
        World.StepInterval = 1;
        Run(c.activity);
        EXPECT_EQ(World.Walking, c.walking) << c.activity;
        EXPECT_EQ(World.SingleStepPending, c.single) << c.activity;
        EXPECT_EQ(World.StepKeyFresh, c.single) << c.activity;
        EXPECT_FLOAT_EQ(World.StepSize, c.stepSize) << c.activity;
        EXPECT_FLOAT_EQ(World.StepAngleOffset, c.angleOffset) << c.activity;
        EXPECT_FLOAT_EQ(World.StepInterval, c.single ? 0.3f : 1) << c.activity;
    }
    Run(23);
    EXPECT_FALSE(World.Walking);
    EXPECT_FALSE(RunWalkKeyActivity(6)) << "fire is not a walk key";
    EXPECT_FALSE(RunWalkKeyActivity(65));
}

// The limit is twice NearValue, here 1. Monster 1 is at 3 - 1 - 1 = 1, which is not beyond it, and
// monster 2 at 3.2 - 1 - 0.9 = 1.3, which is.
TEST_F(WalkKeysTest, ASideStepPutsOffTheAttacksOfDistantMonstersOnly) {
    Def.NearValue = 0.5f;
    Shell.Time.GameClock = 100;
    Data.MonsterCount = 2;
    Data.MonsterTable.Resize(2);
    Data.MonsterTable[1].PositionX = 3.0f;  // 2 away less its size: exactly twice the touch
    Data.MonsterTable[1].Size = 1.0f;
    Data.MonsterTable[1].NextAttackTime = 100;
    Data.MonsterTable[2].PositionX = 3.2f;  // 2.2 away less 0.9: beyond twice the touch
    Data.MonsterTable[2].Size = 0.9f;
    Data.MonsterTable[2].NextAttackTime = 100;
    World.PlayerX = 1;
    bool delayed = false;
    // The delay varies and may be too small to notice in one step, so twenty are tried and one
    // later time is enough. The upper bound holds in every round, so the delays must not add up.
    for (int i = 0; i < 20; ++i) {
        Run(i % 2 ? 24 : 26);
        EXPECT_FLOAT_EQ(Data.MonsterTable[1].NextAttackTime, 100);
        float t = Data.MonsterTable[2].NextAttackTime;
        EXPECT_GE(t, 100);
        EXPECT_LT(t, 101.5f);
        delayed |= t > 100;
    }
    EXPECT_TRUE(delayed);
}

TEST_F(WalkKeysTest, SnapTurnsWaitForAnOpeningWhileWalkingWithTurnsAtOpenings) {
    Def.TurnAtOpenings = true;
    Run(28);
    Run(18);
    EXPECT_TRUE(World.TurnLeftAtOpening);
    EXPECT_FALSE(World.SnapLeftRequest);
    Run(20);
    EXPECT_TRUE(World.TurnRightAtOpening);
    EXPECT_FALSE(World.TurnLeftAtOpening) << "the right turn replaces the armed left one";

    // Once walking has stopped, the same key snaps at once and also drops the right turn that was
    // still armed.
    Run(23);
    Run(18);
    EXPECT_TRUE(World.SnapLeftRequest) << "standing still it snaps";
    EXPECT_FALSE(World.TurnLeftAtOpening);
    EXPECT_FALSE(World.TurnRightAtOpening);

    // With the option off, walking no longer holds a snap turn back.
    Def.TurnAtOpenings = false;
    Run(28);
    Run(20);
    EXPECT_TRUE(World.SnapRightRequest);
    Run(22);
    EXPECT_TRUE(World.AboutFaceRequest);
}

// Left turns add to the angle and right turns subtract, and a target of -1 means none. While a
// turn is pending, a further key on the same side counts from its target, not from the facing: 90
// gives 0, and then 270.
TEST_F(WalkKeysTest, QuarterTurnsExtendOnTheirSideAndCancelTheOther) {
    World.DirectionFacing = 90;
    Run(64);
    EXPECT_FLOAT_EQ(World.TurnRightTarget, 0);
    EXPECT_FLOAT_EQ(Def.TurnInterval, 0.05f);
    Run(64);
    EXPECT_FLOAT_EQ(World.TurnRightTarget, 270) << "-90 brought into 0..360";
    EXPECT_TRUE(World.TurningRight);

    World.DirectionFacing = 0;
    // The first left turn has to drop the pending right target of 270 and count from the facing of
    // 0.
    for (float expected : {90.0f, 180.0f, 270.0f}) {
        Run(63);
        EXPECT_FLOAT_EQ(World.TurnLeftTarget, expected);
    }
    EXPECT_TRUE(World.TurningLeft);
    EXPECT_FALSE(World.TurningRight);
    EXPECT_FLOAT_EQ(World.TurnRightTarget, -1) << "the right turn was cancelled";

    // Off a right angle, the turn only goes to the nearest one on that side, so 135 gives 90 and
    // not 45.
    World.DirectionFacing = 135;
    Run(64);
    EXPECT_FLOAT_EQ(World.TurnLeftTarget, -1);
    EXPECT_FALSE(World.TurningLeft);
    EXPECT_FLOAT_EQ(World.TurnRightTarget, 90) << "from the next right angle to the right";

    World.DirectionFacing = 360;
    // Without this reset the next key would extend the old target instead of starting from the new
    // facing.
    World.TurnLeftTarget = -1;
    Run(63);
    EXPECT_FLOAT_EQ(World.TurnLeftTarget, 90);
    World.DirectionFacing = 300;
    World.TurnLeftTarget = -1;
    Run(63);
    EXPECT_FLOAT_EQ(World.TurnLeftTarget, 0) << "360 brought into 0..360";
}

TEST_F(WalkKeysTest, PlainTurnStepsClearTheTargets) {
    // Stale targets on both sides show that a plain step clears the opposite one too.
    World.TurnLeftTarget = 90;
    World.TurnRightTarget = 180;
    Run(10);
    EXPECT_TRUE(World.TurningLeft);
    EXPECT_FLOAT_EQ(World.TurnLeftTarget, -1);
    EXPECT_FLOAT_EQ(World.TurnRightTarget, -1);
    EXPECT_FLOAT_EQ(Def.TurnInterval, 0.05f);
    Run(12);
    EXPECT_TRUE(World.TurningRight);
}

TEST_F(WalkKeysTest, VehicleTurnsFollowItsSpeed) {
    Def.VehicleMode = true;
    Def.VehicleTurnNeedsSpeed = -1;
    // With this set, left and right change places in reverse: the left step turns right, and the
    // left quarter turn from 90 aims at 0.
    Data.NaturalTurn = -1;

    World.StepSize = -0.2f;  // reversing: the keys are mirrored
    Run(10);
    EXPECT_TRUE(World.TurningRight);
    EXPECT_FALSE(World.TurningLeft);
    World.VehicleTargetSpeed = -0.2f;
    World.DirectionFacing = 90;
    Run(63);
    EXPECT_FLOAT_EQ(World.TurnRightTarget, 0);
    EXPECT_FLOAT_EQ(World.TurnLeftTarget, -1);

    World.TurningRight = false;
    World.StepSize = 0;
    World.VehicleTargetSpeed = 0;
    Run(12);
    // A turn that got through would have moved the pending target from 0 to 270, so the 0 shows
    // that the key did nothing.
    Run(64);
    EXPECT_FALSE(World.TurningRight) << "a standing vehicle cannot turn";
    EXPECT_FLOAT_EQ(World.TurnRightTarget, 0);

    // Without the mirroring, the left key turns left even in reverse.
    Data.NaturalTurn = 0;
    World.StepSize = -0.2f;
    Run(10);
    EXPECT_TRUE(World.TurningLeft);
}

TEST_F(WalkKeysTest, VehicleSpeedStaysInItsRange) {
    Def.VehicleMin = -2;
    Def.VehicleMax = 6;
    Def.VehicleIncrement = 1;
    struct Case {
        int activity;
        float from, to;
    } cases[] = {{61, 6, 6},      {61, 5, 6}, {61, 5.5f, 6},     {62, -2, -2},
                 {62, -1.5f, -2}, {62, 1, 0}, {61, -1.0004f, 0}, {62, 0.9996f, 0}};
    for (const Case& c : cases) {
        World.VehicleTargetSpeed = c.from;
        Run(c.activity);
        EXPECT_FLOAT_EQ(World.VehicleTargetSpeed, c.to) << c.activity << " from " << c.from;
    }
}

}  // namespace
}  // namespace vorrik
