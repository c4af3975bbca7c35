// A walk through a small level on the real game loop, cell by cell: what the player hears
// of the surroundings (ambient loops, step echoes, navigation cues with their distance),
// the regions left and entered, the ground height and the sighted display.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/sound_play.h"
#include "engine/platform/platform.h"
#include "engine/shell/upcalls.h"
#include "engine/start/game_loop.h"
#include "engine/world/surroundings.h"
#include "world/play_fixture.h"

namespace vorrik {
namespace {

using namespace testing;

// The trigger chains the regions asked for, as (row, source kind, source row).
struct TriggerCall {
    int32_t trigger, kind, source;
    bool operator==(const TriggerCall&) const = default;
};
std::vector<TriggerCall> triggerCalls;
void RecordTrigger(int32_t trigger, int32_t kind, int32_t source, int32_t) {
    triggerCalls.push_back({trigger, kind, source});
}

// Regions A, B and C overlap at the junction and the opening; the room is the ROOM region.
constexpr int32_t kBitA = 64, kBitB = 128, kBitC = 256;

class SurroundingsWalkTest : public PlayTest {
  protected:
    void SetUp() override {
        PlayTest::SetUp();
        triggerCalls.clear();
        saved_ = Up.RunTrigger;
        Up.RunTrigger = RecordTrigger;
        // A corridor along the bottom, a side opening to the north at its fourth cell,
        // and a room of two rows above it.
        LayOutMap({"#########",  //
                   "#...#####",  //
                   "#...#####",  //
                   "###.#####",  //
                   "#.......#",  //
                   "#########"});
        for (long c = 2; c <= 4; ++c)
            for (long r = 4; r <= 5; ++r) Data.LevelMap(c, r) |= kRoomBit;
        Data.LevelMap(4, 2) |= kBitA | kBitB;
        Data.LevelMap(4, 3) |= kBitB | kBitC;
        SetRegion(1, kRoomBit, 40, 41, 2.0f);
        SetRegion(2, kBitA, 10, 11, 0.5f);
        SetRegion(3, kBitB, 20, 21, 1.0f);
        SetRegion(4, kBitC, 30, 31, 0.25f);
        Data.AreaCollisionTrigger = 99;

        // One loop per compass octant, loaded and waiting, as the level load leaves them.
        for (int32_t k = 1; k <= 8; ++k) {
            std::string name = "amb" + std::to_string(k) + ".wav";
            ASSERT_TRUE(WriteToneFile(Shell.Folders.GameFolder + name, 2));
            Data.AmbientSound[k] = name;
            Data.AmbientVolume[k] = -100 * k;
            Data.AmbientBuffer[k] =
                PlaySound(name, 0, -1, 0, 0, PlayNewCopy | PlayCategory3 | PlayLoadOnly | PlayLoop);
            ASSERT_GT(Data.AmbientBuffer[k], 0);
        }
        Data.AmbientArgument[3] = 1002;  // restarts at byte 1000 (a whole frame)
        Def.AmbientOption = -1;
        Def.RoomAmbientVolumeOffset = -700;

        for (const char* name : {"nvpc.wav", "nvpt.wav", "nvpsl.wav", "nvaol.wav", "nvrcl.wav",
                                 "nvpl.wav", "dist.wav", "cells.wav"})
            ASSERT_TRUE(WriteToneFile(Shell.Folders.GameFolder + name, 0.05));
        Data.DescriptiveOption = 3;
        Def.CellSize = 5;
        Def.DistanceWordSound = "dist.wav";
        Def.DistanceUnitSound = "cells.wav";

        Def.StepEchoOption = -1;
        Def.StepEchoVolume = -5000;
        Shell.Startup.DisplayOption = true;
        ShowMapDisplay();

        Def.FStepSize = 1;
        World.PlayerX = 1.5f;
        World.PlayerY = 1.5f;
        Shell.Turn.PreviousX = World.PlayerX;
        Shell.Turn.PreviousY = World.PlayerY;
        Shell.Time.LastTurnClock = static_cast<float>(ClockSeconds());
        RefreshPlayerView(true);
    }
    void TearDown() override {
        Up.RunTrigger = saved_;
        PlayTest::TearDown();
    }
    static void SetRegion(long row, int32_t bit, int32_t entry, int32_t exit, float height) {
        RegionRecord& r = Data.RegionTable[row];
        r.RegionBit = bit;
        r.EntryTrigger = entry;
        r.ExitTrigger = exit;
        r.MonsterEntryTrigger = entry + 100;
        r.MonsterExitTrigger = exit + 100;
        r.RegionHeight = height;
    }

    // Runs the real game loop until the virtual clock reaches `until`, noting what plays.
    // Right after each step it notes the step echoes' due times, before the loop serves
    // them.
    void LoopUntil(double until) {
        while (Now() < until) {
            float last = World.LastStepTime;
            GameLoopTurn();
            if (World.LastStepTime != last) {
                double now = ClockSeconds();
                // An echo still pending from an earlier step counts as none here.
                auto due = [now](float t) { return t > now ? t - now : -1.0; };
                echoes.push_back({due(Shell.Turn.StepEchoDueLeft), due(Shell.Turn.StepEchoDueRight),
                                  due(Shell.Turn.StepEchoDueAhead)});
            }
            for (; seen_ < hp->sound.calls.size(); ++seen_) {
                const auto& call = hp->sound.calls[seen_];
                if (call.op == "play") played.push_back(Lower(call.name));
            }
        }
    }
    // Octant -> pan of every ambient loop playing now.
    std::map<int, int> AmbientPans() {
        std::map<int, int> pans;
        for (int32_t k = 1; k <= 8; ++k) {
            const auto* v = hp->sound.Find(Audio.SoundBuffers[Data.AmbientBuffer[k]].Buffer);
            if (v && v->playing) pans[k] = v->pan;
            EXPECT_EQ(World.AmbientPlaying[k], v && v->playing) << "octant " << k;
        }
        return pans;
    }
    int AmbientVolume(int32_t k) {
        return hp->sound.Find(Audio.SoundBuffers[Data.AmbientBuffer[k]].Buffer)->volume;
    }
    // The sounds played since the last call, without footsteps and ambient loops.
    std::vector<std::string> Spoken() {
        std::vector<std::string> out;
        for (; spoken_ < played.size(); ++spoken_) {
            const std::string& n = played[spoken_];
            if (n.rfind("amb", 0) != 0 && n != "step.wav" && n != "nearwall.wav") out.push_back(n);
        }
        return out;
    }
    platform::ControlState& Ctl(platform::Control c, int i = 0) {
        return platform::Plat().window->Ctl(c, i);
    }
    std::vector<bool> SquaresShown() {
        std::vector<bool> shown;
        for (int i = 0; i < 6; ++i) shown.push_back(Ctl(platform::Control::SHPMaze, i).visible);
        return shown;
    }

    struct Echo {
        double left, right, ahead;  // seconds after the step; -1 none pending
    };
    std::vector<Echo> echoes;
    std::vector<std::string> played;

  private:
    decltype(Up.RunTrigger) saved_ = nullptr;
    size_t seen_ = 0, spoken_ = 0;
};

TEST_F(SurroundingsWalkTest, CellByCellThroughCorridorOpeningAndRoom) {
    using Pans = std::map<int, int>;
    // Facing east at the corridor's west end: only the way east is open.
    EXPECT_EQ(AmbientPans(), (Pans{{1, 0}}));
    EXPECT_EQ(AmbientVolume(1), -100);
    EXPECT_EQ(SquaresShown(), (std::vector<bool>{false, false, true, false, false, true}));
    EXPECT_EQ(Ctl(platform::Control::LBLDirection).text, "E");

    struct Cell {
        double at;  // when the step or turn key is pressed
        int key;
        float x, y;
        Pans ambient;
        std::vector<std::string> spoken;
        std::vector<TriggerCall> triggers;
        float ground;
        Echo echo;
    };
    const std::vector<std::string> distance{"dist.wav", "nm5.wav", "cells.wav"};
    auto with = [&](std::vector<std::string> cue) {
        std::vector<std::string> all = distance;
        all.insert(all.end(), cue.begin(), cue.end());
        return all;
    };
    const Cell walk[] = {
        // Two cells along the corridor; the north-east diagonal opens at the second.
        // Straight on along a passage the cue (and its distance) is left out.
        {0.5, kHome, 2.5f, 1.5f, {{1, 0}, {2, -1500}}, {}, {}, 0, {-1, -1, 0.05}},
        // The junction: regions A and B entered (heights 0.5 + 1), the player now below
        // ground; the side opening to the north is heard on the left, and the cue tells
        // of the ways left and ahead.
        {1.5,
         kHome,
         3.5f,
         1.5f,
         {{1, 0}, {3, -3000}},
         with({"nvpl.wav"}),
         {{10, 5, 0}, {20, 5, 0}, {99, 5, 0}},
         1.5f,
         {0.05, -1, 0.05}},
        // A snap turn to the north: the east loop moves to the right-hand slot, west opens.
        {2.5, kZ, 3.5f, 1.5f, {{1, 3000}, {3, 0}, {5, -3000}}, {"n.wav"}, {}, 1.5f, {}},
        // Into the opening: A left, C entered; only C's height counts.
        {3.5,
         kHome,
         3.5f,
         2.5f,
         {{3, 0}, {4, -1500}},
         {},
         {{11, 5, 0}, {30, 5, 0}, {99, 5, 0}},
         0.25f,
         {-1, -1, 0.05}},
        // Into the room: every loop restarts, now with the room's offset.
        {4.5,
         kHome,
         3.5f,
         3.5f,
         {{3, 0}, {4, -1500}, {5, -3000}},
         with({"nvaol.wav"}),
         {{21, 5, 0}, {31, 5, 0}, {40, 5, 0}, {99, 5, 0}},
         2.0f,
         {0.05, -1, 0.05}},
        // The room's north row: the cell word differs only by the visited bit, so the
        // height of no region is added.
        {5.5, kHome, 3.5f, 4.5f, {{5, -3000}}, with({"nvrcl.wav"}), {}, 0.0f, {0.05, -1, -1}},
    };
    for (const Cell& cell : walk) {
        SCOPED_TRACE(::testing::Message() << "step at " << cell.at);
        size_t echoCount = echoes.size();
        triggerCalls.clear();
        Press(cell.at, cell.key);
        LoopUntil(cell.at + 0.9);
        EXPECT_FLOAT_EQ(World.PlayerX, cell.x);
        EXPECT_FLOAT_EQ(World.PlayerY, cell.y);
        EXPECT_EQ(AmbientPans(), cell.ambient);
        EXPECT_EQ(Spoken(), cell.spoken);
        EXPECT_EQ(triggerCalls, cell.triggers);
        EXPECT_FLOAT_EQ(World.GroundHeight, cell.ground);
        if (cell.key == kHome) {
            ASSERT_EQ(echoes.size(), echoCount + 1);
            const Echo& e = echoes.back();
            EXPECT_NEAR(e.left, cell.echo.left, 0.005);
            EXPECT_NEAR(e.right, cell.echo.right, 0.005);
            EXPECT_NEAR(e.ahead, cell.echo.ahead, 0.005);
        }
    }
    // The room's loops started with the room's offset added to their volume.
    EXPECT_EQ(AmbientVolume(5), -500 - 700);
    // The north loop started at the junction and restarted on entering the room.
    EXPECT_EQ(std::count(played.begin(), played.end(), "amb3.wav"), 2);
    // The north loop restarted at its byte position, brought down to a whole frame.
    bool seekSeen = false;
    for (const auto& call : hp->sound.CallsOf("seek"))
        if (Lower(call.name).find("amb3") != std::string::npos && call.byteOffset == 1000)
            seekSeen = true;
    EXPECT_TRUE(seekSeen);
    // The display turned north with the player: the marker stands in the player's square.
    EXPECT_EQ(Ctl(platform::Control::LBLDirection).text, "N");
    EXPECT_EQ(World.MarkerFractionX, 50);
    EXPECT_EQ(World.MarkerFractionY, 50);
    EXPECT_EQ(Ctl(platform::Control::SHPMan).left, 4450);
    EXPECT_EQ(Ctl(platform::Control::SHPMan).top, 5050);
}

TEST_F(SurroundingsWalkTest, ASnapTurnArmedWhileWalkingWaitsForTheOpeningOnItsSide) {
    Def.TurnAtOpenings = true;
    Data.DescriptiveOption = 0;
    Press(0.5, kUp);  // walk on east along the corridor
    Press(0.6, kZ);   // a left turn, armed for the next opening on the left
    LoopUntil(0.7);
    EXPECT_TRUE(World.TurnLeftAtOpening);
    EXPECT_FLOAT_EQ(World.DirectionFacing, 0);
    LoopUntil(3);
    // The opening north of the junction fired the turn there; the walk went on north and
    // stopped before the room's north wall.
    EXPECT_FALSE(World.TurnLeftAtOpening);
    EXPECT_FLOAT_EQ(World.DirectionFacing, 90);
    EXPECT_FLOAT_EQ(World.PlayerX, 3.5f);
    EXPECT_FLOAT_EQ(World.PlayerY, 4.5f);
}

}  // namespace
}  // namespace vorrik
