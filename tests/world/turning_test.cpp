/*
 * Each test presses turn keys or sets turn flags in World, runs the virtual clock past them and
 * checks the facing and the sounds in the order they came. Angles grow to the left, with 0 east
 * and 90 north, and wrap at 360. The table tests run their cases on one fixture, so the clock runs
 * on from case to case while the facing and the heard sounds are reset.
 */
#include <string>
#include <vector>

#include "engine/world/turning.h"
#include "world/play_fixture.h"

namespace vorrik {
namespace {

using namespace testing;

class TurnTest : public PlayTest {
  protected:
    void SetUp() override {
        PlayTest::SetUp();
        LayOutMap({"#####", "#...#", "#...#", "#...#", "#####"});
        World.PlayerX = 2.5f;
        World.PlayerY = 2.5f;
    }
};

// A turn aims at the next right angle on its side and keeps any overshoot: from 0 in steps of 7,
// twelve steps reach 84 and the thirteenth ends at 91, while SnapFacing holds 90.
TEST_F(TurnTest, SmoothQuarterTurnsEndOnTheStepThatReachesOrPassesTheTarget) {
    struct Case {
        int key;
        float from, turnStep, to, snapFacing;
        int steps;
        const char* loop;
        const char* compass;
        int pan;
    } cases[] = {
        {kLeft, 355, 10, 5, 0, 1, "turnleft.wav", "e.wav", 167},  // the step passed 360
        {kLeft, 0, 10, 90, 90, 9, "turnleft.wav", "n.wav", 0},
        {kLeft, 0, 7, 91, 90, 13, "turnleft.wav", "n.wav", 33},     // the first step past 90
        {kRight, 0, 10, 270, 270, 9, "turnright.wav", "s.wav", 0},  // 0 -> 350 goes on
    };
    // Press times are absolute, so each case begins where the window of the one before ended. Two
    // seconds cover the longest turn, whose last step comes 12 * 0.101 = 1.212 s after its first,
    // and the release of the loop.
    double t = 0;
    for (const Case& c : cases) {
        World.DirectionFacing = c.from;
        Def.TurnStep = c.turnStep;
        heard.clear();
        Press(t + 0.0005, c.key);
        t += 2;
        PlayUntil(t);
        EXPECT_FLOAT_EQ(World.DirectionFacing, c.to) << c.from;
        EXPECT_FLOAT_EQ(World.SnapFacing, c.snapFacing) << c.from;
        // The loop starts with the first step and plays on; the facing is announced
        // once, at once, panned by its offset from the compass point.
        ASSERT_EQ(Names(), (std::vector<std::string>{c.loop, c.compass})) << c.from;
        EXPECT_TRUE(heard[0].looping);
        // The pan grows by about 33 for each degree past the compass point: 91 against 90 gives
        // 33, 5 against 0 gives 167.
        EXPECT_EQ(heard[1].pan, c.pan) << c.from;
        EXPECT_NEAR(heard[1].time - heard[0].time, (c.steps - 1) * 0.101, 0.01) << c.from;
        EXPECT_EQ(World.TurnLeftSoundHandle, 0) << "released two intervals after the last step";
        EXPECT_EQ(World.TurnRightSoundHandle, 0);
    }
}

// A second quick press extends the quarter turn by 90 degrees: the turn goes on through
// east and ends on the first step that reaches or passes the extended target.
TEST_F(TurnTest, TwoQuickQuarterTurnsGoOnThroughEast) {
    struct Case {
        int key;
        float from, turnStep, to, snapFacing;
        int steps;
        const char* loop;
        const char* compass;
    } cases[] = {
        {kRight, 90, 7, 268, 270, 26, "turnright.wav", "s.wav"},
        {kRight, 45, 7, 265, 270, 20, "turnright.wav", "s.wav"},
        {kLeft, 270, 7, 92, 90, 26, "turnleft.wav", "n.wav"},
        {kLeft, 300, 7, 94, 90, 22, "turnleft.wav", "n.wav"},
        {kLeft, 355, 10, 95, 90, 10, "turnleft.wav", "n.wav"},  // 355 toward 90
    };
    double t = 0;
    for (const Case& c : cases) {
        World.DirectionFacing = c.from;
        Def.TurnStep = c.turnStep;
        heard.clear();
        Press(t + 0.0005, c.key);
        // From 90 to the right the first press aims at 0 and this one moves the target on to 270.
        // Those 180 degrees take 26 steps of 7, which is 182, so the turn ends at 268.
        Press(t + 0.0015, c.key);
        t += 4;
        PlayUntil(t);
        EXPECT_FLOAT_EQ(World.DirectionFacing, c.to) << c.from;
        EXPECT_FLOAT_EQ(World.SnapFacing, c.snapFacing) << c.from;
        EXPECT_FALSE(World.TurningLeft || World.TurningRight) << c.from;
        ASSERT_EQ(Names(), (std::vector<std::string>{c.loop, c.compass})) << c.from;
        EXPECT_NEAR(heard[1].time - heard[0].time, (c.steps - 1) * 0.101, 0.02) << c.from;
    }
}

TEST_F(TurnTest, SnapAndAboutFaceTurnAtOnceAndSayTheNewFacing) {
    struct Case {
        int key;
        float from, to;
        const char* compass;
    } cases[] = {{kZ, 270, 0, "e.wav"},  // never 360
                 {kZ, 45, 90, "n.wav"},
                 {kA, 45, 180, "w.wav"},  // two right angles to the left
                 {kA, 270, 90, "n.wav"}};
    double t = 0;
    for (const Case& c : cases) {
        World.DirectionFacing = c.from;
        heard.clear();
        Press(t + 0.0005, c.key);
        t += 0.5;
        PlayUntil(t);
        EXPECT_FLOAT_EQ(World.DirectionFacing, c.to) << c.from;
        EXPECT_EQ(Names(), (std::vector<std::string>{c.compass})) << c.from;
        EXPECT_EQ(heard[0].pan, 0);
    }
}

TEST_F(TurnTest, ATurnStepAndASnapDueTogetherTurnOneAfterTheOther) {
    World.DirectionFacing = 45;
    World.TurningLeft = true;
    World.SnapLeftRequest = true;
    PlayUntil(0.15);
    EXPECT_FLOAT_EQ(World.DirectionFacing, 55) << "only the step in the first due turn";
    PlayUntil(0.25);
    // Another turn step would reach only 65, so a facing of 90 shows that the second due turn
    // carried out the snap.
    EXPECT_FLOAT_EQ(World.DirectionFacing, 90);
    EXPECT_EQ(Names(), (std::vector<std::string>{"turnleft.wav", "n.wav"}));
}

TEST_F(TurnTest, AStandingVehicleThatNeedsSpeedDropsTheTurn) {
    Def.VehicleMode = true;
    Def.VehicleTurnNeedsSpeed = -1;
    Def.StepOption = 0;  // a standing vehicle's footsteps would play otherwise
    World.DirectionFacing = 90;
    World.TurningLeft = true;
    PlayUntil(0.5);
    EXPECT_FLOAT_EQ(World.DirectionFacing, 90);
    // The request is cleared, not kept until the vehicle moves, and the time of the last turn
    // stays untouched.
    EXPECT_FALSE(World.TurningLeft);
    EXPECT_FLOAT_EQ(World.LastTurnTime, 0);
    EXPECT_TRUE(Names().empty());
}

}  // namespace
}  // namespace vorrik
