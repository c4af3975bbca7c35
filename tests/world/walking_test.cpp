/*
 * These tests put the player on tiny maps, press keys at set times and run the virtual clock, then
 * compare position, map bits and the sounds heard with values worked out from the step interval
 * and step size. Walking repeats steps until a key or an obstacle ends it, a single step is taken
 * or dropped on the spot, and a vehicle moves by a speed that changes at each due step. Unless a
 * test sets another step size, a step covers 0.25 of a cell.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "world/play_fixture.h"

namespace vorrik {
namespace {

using namespace testing;

TEST_F(PlayTest, HoldingWalkForTwoSecondsTakesAStepEveryCruiseInterval) {
    LayOutMap({"##########", "#........#", "##########"});
    World.PlayerX = 1.5f;
    World.PlayerY = 1.5f;
    Press(0.0005, kUp);
    Press(2.0005, kDown);
    PlayUntil(3);

    // A step is due strictly after 0.25 s: at 0.251, 0.502 ... 1.757; the eighth would
    // come at 2.008, after the stop.
    EXPECT_NEAR(World.PlayerX, 1.5f + 7 * 0.25f, 1e-4);
    EXPECT_FLOAT_EQ(World.PlayerY, 1.5f);
    ASSERT_EQ(Names(), std::vector<std::string>(7, "step.wav"));
    for (size_t i = 1; i < heard.size(); ++i) {
        EXPECT_NEAR(heard[i].time - heard[i - 1].time, 0.251, 0.0015) << i;
    }
    EXPECT_FALSE(World.Walking);
    // Map cells count from 1, so position x lies in the column of its whole part plus one: the
    // start at 1.5 is column 2, and the end at 3.25 is column 4, which has been entered but not
    // left.
    EXPECT_TRUE(Data.LevelMap(2, 2) & kVisitedBit) << "the trail records the cells left";
    EXPECT_TRUE(Data.LevelMap(3, 2) & kVisitedBit);
    EXPECT_FALSE(Data.LevelMap(4, 2) & kVisitedBit) << "the cell the player stands in";
}

TEST_F(PlayTest, AWalkStopsOneStepBeforeTheWallAndWalkingOnBumps) {
    LayOutMap({"#######", "#....##", "#######"});
    // Open cells run x 1..5; the wall begins at x 5.
    World.PlayerX = 3.85f;
    World.PlayerY = 1.5f;
    Press(0.0005, kUp);
    PlayUntil(2);
    EXPECT_NEAR(World.PlayerX, 4.85f, 1e-4) << "four steps, then the stop";
    EXPECT_FALSE(World.Walking);
    EXPECT_EQ(Names(), (std::vector<std::string>{"step.wav", "step.wav", "step.wav", "step.wav",
                                                 "nearwall.wav"}));

    heard.clear();
    // The walk that ran up to the wall ended with the near-wall sound alone; starting again from
    // the same spot adds the bump, and the position stays at 4.85 because the next step would land
    // at 5.10.
    Press(2.0005, kUp);
    PlayUntil(3);
    EXPECT_NEAR(World.PlayerX, 4.85f, 1e-4);
    EXPECT_EQ(Names(), (std::vector<std::string>{"nearwall.wav", "bump.wav"}));
    EXPECT_EQ(World.BlockerKind, 1);
    EXPECT_FALSE(World.Walking);
}

// The six moves land at 2.25, 2.75, 3.25, 3.75, 4.25 and 4.75. The two landings inside the wall
// cell give the near-wall sound in place of a footstep. The seventh press would land at 5.25, in
// the outer ring, and gives near-wall and bump without moving.
TEST_F(PlayTest, WalkingThroughWallsStillStopsAtTheOuterRing) {
    LayOutMap({"######", "#..#.#", "######"});
    Input.WalkThroughWalls = true;
    Def.FStepSize = 0.5f;
    World.PlayerX = 1.75f;
    World.PlayerY = 1.5f;
    // Single steps 0.4 s apart: through the wall cell (x 3..4), then into the ring.
    for (int i = 0; i < 7; ++i) Press(0.4 * i + 0.35, kHome);
    PlayUntil(3.2);
    EXPECT_NEAR(World.PlayerX, 4.75f, 1e-4);
    EXPECT_EQ(Names(),
              (std::vector<std::string>{"step.wav", "step.wav", "nearwall.wav", "nearwall.wav",
                                        "step.wav", "step.wav", "nearwall.wav", "bump.wav"}));
}

TEST_F(PlayTest, ASingleStepRequestedTooSoonIsDropped) {
    LayOutMap({"##########", "#........#", "##########"});
    World.PlayerX = 1.5f;
    World.PlayerY = 1.5f;
    Press(0.4, kHome);   // due: steps at once
    Press(0.5, kHome);   // 0.1 s later: dropped
    Press(0.75, kHome);  // 0.35 s after the step: taken
    PlayUntil(1.5);
    // Two steps of 0.25 from 1.5 make 2.0; had the early press been queued instead of dropped, a
    // third step would show here.
    EXPECT_NEAR(World.PlayerX, 2.0f, 1e-4);
    ASSERT_EQ(Names(), (std::vector<std::string>{"step.wav", "step.wav"}));
    EXPECT_NEAR(heard[0].time, 0.401, 0.0015);
    EXPECT_NEAR(heard[1].time, 0.751, 0.0015);
}

TEST_F(PlayTest, FootstepsGetARandomPitchAroundTheRecordedRate) {
    LayOutMap({"##########", "#........#", "##########"});
    World.PlayerX = 1.5f;
    World.PlayerY = 1.5f;
    Def.StepPitchVariation = true;
    Press(0.0005, kUp);
    Press(1.6, kDown);
    PlayUntil(2);
    std::vector<int> pitches;
    for (const auto& call : hp->sound.CallsOf("frequency")) pitches.push_back(call.frequency);
    // Steps fall at 0.251 to 1.506, six of them, before the stop at 1.6.
    ASSERT_EQ(pitches.size(), 6u) << "one per footstep";
    for (int p : pitches) {
        EXPECT_GE(p, 7900) << "100 Hz below the 8000 Hz recording";
        // The range reaches up to a sixth above 7900; in whole numbers 7900 * 7 / 6 is 9216, so
        // 9216 is the highest rate accepted.
        EXPECT_LT(p, 7900 * 7 / 6 + 1);
    }
    EXPECT_NE(*std::min_element(pitches.begin(), pitches.end()),
              *std::max_element(pitches.begin(), pitches.end()));
}

TEST_F(PlayTest, LookAheadWarnsOfAMonsterAndMovesThePlayerAside) {
    ASSERT_TRUE(WriteToneFile(Shell.Folders.GameFolder + "monster.wav", 0.05));
    ASSERT_TRUE(WriteToneFile(Shell.Folders.GameFolder + "mbump.wav", 0.05));
    Def.MonsterBumpSound = "mbump.wav";
    Def.FStepSize = 0.5f;
    struct Case {
        // With a look-ahead of 2, the step lands at 3.0 and two more steps of 0.5 reach the
        // monster at 4.0. The move is reckoned from the old position, so the sidestep leaves no
        // trace in the end point. When the step itself is blocked, the player keeps the sidestep
        // and ends at y 2.0.
        const char* why;
        int lookAhead;
        float monsterX;
        bool warn;
        float endX, endY;
        std::vector<std::string> sounds;
    } cases[] = {
        {"the next step is blocked: aside, then the bump",
         0,
         3.0f,
         true,
         2.5f,
         2.0f,
         {"monster.wav", "step.wav", "mbump.wav"}},
        {"blocked further ahead: aside, then the step from where the player stood",
         2,
         4.0f,
         true,
         3.0f,
         2.5f,
         {"monster.wav", "step.wav"}},
        {"no warning sounds: no warning and no displacement",
         0,
         3.0f,
         false,
         2.5f,
         2.5f,
         {"step.wav", "mbump.wav"}},
    };
    double t = 0;
    for (const Case& c : cases) {
        LayOutMap({"##########", "#........#", "#........#", "#........#", "##########"});
        Data.MonsterCount = 1;
        Data.MonsterTable.Resize(1);
        // The fixture lives through all cases, so the entry is emptied before it is filled again.
        Data.MonsterTable[1] = {};
        Data.MonsterTable[1].HitPoints = 5;
        Data.MonsterTable[1].PositionX = c.monsterX;
        Data.MonsterTable[1].PositionY = 2.5f;
        Data.MonsterTable[1].Size = 0.3f;
        Def.WallLookAheadSteps = c.lookAhead;
        Def.MonsterAheadSound = c.warn ? "monster.wav" : "";
        World.PlayerX = 2.5f;
        World.PlayerY = 2.5f;
        heard.clear();
        Press(t + 0.35, kHome);
        t += 1;
        PlayUntil(t);
        EXPECT_FLOAT_EQ(World.PlayerX, c.endX) << c.why;
        EXPECT_FLOAT_EQ(World.PlayerY, c.endY) << c.why;
        EXPECT_EQ(Names(), c.sounds) << c.why;
    }
}

TEST_F(PlayTest, ALookAheadPointBeyondTheMapSilencesTheFootstep) {
    LayOutMap({"##########", "#........#", "##########"});
    World.PlayerX = 1.5f;
    World.PlayerY = 1.5f;
    // Forty steps of 0.25 look 10 cells ahead, past the right edge of a map 10 cells wide.
    Def.WallLookAheadSteps = 40;
    Press(0.35, kHome);
    PlayUntil(1);
    EXPECT_FLOAT_EQ(World.PlayerX, 1.75f) << "the move itself is still made";
    EXPECT_TRUE(Names().empty());
}

// The first due step takes the speed from -0.3 straight to 0, not to -0.2; from there it rises by
// 0.1 a step to the target. The moves add up to 0 + 0.1 + 0.2 + 0.3 + 0.4 + 0.5 = 1.5 cells.
TEST_F(PlayTest, AVehicleReversingPassesThroughAStopWithItsEngineFollowingTheSpeed) {
    LayOutMap({"##############", "#............#", "##############"});
    ASSERT_TRUE(WriteToneFile(Shell.Folders.GameFolder + "startstop.wav", 0.05));
    World.PlayerX = 1.5f;
    World.PlayerY = 1.5f;
    Def.VehicleMode = true;
    Def.VehicleAcceleration = 0.1f;
    Def.VehicleMax = 0.5f;
    Def.VehicleStartStopSound = "startstop.wav";
    Def.StepOption = 0;
    World.StepSize = -0.3f;
    World.VehicleTargetSpeed = 0.5f;
    // One due step every 0.3 s, the first at 0.301.
    std::vector<float> speeds;
    // Each window ends shortly after one due step, the sixth at 1.806 against 1.85, so every
    // sample holds the speed of exactly one more step.
    for (int i = 1; i <= 6; ++i) {
        PlayUntil(0.3 * i + 0.05);
        speeds.push_back(World.StepSize);
        if (i == 2) {
            const auto* engine =
                hp->sound.Find(Audio.SoundBuffers[World.VehicleSoundHandle].Buffer);
            ASSERT_NE(engine, nullptr);
            EXPECT_EQ(engine->frequency, 4800) << "at a crawl the loop runs at 0.6 of 8000";
            EXPECT_EQ(engine->volume, -1200);
        }
    }
    std::vector<float> expected{0, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f};
    for (size_t i = 0; i < speeds.size(); ++i) EXPECT_NEAR(speeds[i], expected[i], 1e-5) << i;
    EXPECT_NEAR(World.PlayerX, 1.5f + 1.5f, 1e-4);
    ASSERT_EQ(Names(), (std::vector<std::string>{"startstop.wav", "startstop.wav", "step.wav"}));
    EXPECT_TRUE(heard[2].looping) << "the engine loop is the ground's step sound";
    const auto* engine = hp->sound.Find(Audio.SoundBuffers[World.VehicleSoundHandle].Buffer);
    EXPECT_EQ(engine->frequency, 8000) << "at top speed the base frequency";

    // A bump stops the vehicle; its engine goes silent but keeps running.
    World.VehicleTargetSpeed = 0;
    World.StepSize = 0;
    // The checks below read through the pointer fetched earlier, so they rely on the engine's
    // buffer staying the same one through the stop.
    PlayUntil(2.5);
    EXPECT_EQ(engine->volume, -10000);
    EXPECT_TRUE(engine->playing);
}

TEST_F(PlayTest, WithoutATopSpeedTheEngineKeepsItsPitch) {
    LayOutMap({"##############", "#............#", "##############"});
    World.PlayerX = 1.5f;
    World.PlayerY = 1.5f;
    Def.VehicleMode = true;
    Def.VehicleAcceleration = 0.1f;
    // With a top speed of 0 there is no ratio of speed to top speed to set the pitch by, so the
    // loop must stay at its base frequency. The vehicle still moves: one due step by 0.5 s, 0.1
    // long.
    Def.VehicleMax = 0;
    Def.StepOption = 0;
    World.VehicleTargetSpeed = 0.1f;
    PlayUntil(0.5);
    ASSERT_NE(World.VehicleSoundHandle, 0);
    const auto* engine = hp->sound.Find(Audio.SoundBuffers[World.VehicleSoundHandle].Buffer);
    EXPECT_EQ(engine->frequency, 8000);
    EXPECT_EQ(engine->volume, -1200);
    EXPECT_NEAR(World.PlayerX, 1.6f, 1e-5);
}

}  // namespace
}  // namespace vorrik
