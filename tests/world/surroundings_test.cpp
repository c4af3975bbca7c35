// The surroundings aids one by one: ambient loops, step echoes, navigation cues, region
// and cell changes, and the sighted display.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "audio/wave_fixtures.h"
#include "engine/audio/audio_state.h"
#include "engine/audio/sound_handles.h"
#include "engine/audio/sound_play.h"
#include "engine/audio/sound_queue.h"
#include "engine/audio/sound_system.h"
#include "engine/audio/streams.h"
#include "engine/base/text.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/input/input_state.h"
#include "engine/platform/platform.h"
#include "engine/shell/shell.h"
#include "engine/shell/shell_state.h"
#include "engine/shell/upcalls.h"
#include "engine/world/ambience.h"
#include "engine/world/facing.h"
#include "engine/world/listening.h"
#include "engine/world/navigation_cues.h"
#include "engine/world/regions.h"
#include "engine/world/sighted_display.h"
#include "engine/world/surroundings.h"
#include "engine/world/turning.h"
#include "engine/world/walking.h"
#include "engine/world/world_state.h"
#include "engine_test.h"
#include "world/map_fixture.h"

namespace vorrik {
namespace {

struct TriggerCall {
    int32_t trigger, kind, source;
    bool operator==(const TriggerCall&) const = default;
};
std::vector<TriggerCall> triggerCalls;
void RecordTrigger(int32_t trigger, int32_t kind, int32_t source, int32_t) {
    triggerCalls.push_back({trigger, kind, source});
}

class SurroundingsTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        triggerCalls.clear();
        saved_ = Up.RunTrigger;
        Up.RunTrigger = RecordTrigger;
        // An open room of three by three cells inside the ring.
        testing::LayOutMap({"#####", "#...#", "#...#", "#...#", "#####"});
        World.PlayerX = 2.5f;
        World.PlayerY = 2.5f;
        World.DirectionFacing = 90;
    }
    void TearDown() override {
        Up.RunTrigger = saved_;
        EngineTest::TearDown();
    }
    // Loads the eight ambient loops as the level load leaves them: waiting, not playing.
    void LoadAmbientLoops() {
        DSInit();
        for (int32_t k = 1; k <= 8; ++k) {
            std::string name = "amb" + std::to_string(k) + ".wav";
            ASSERT_TRUE(testing::WriteToneFile(Shell.Folders.GameFolder + name, 1));
            Data.AmbientArgument[k] = 0;
            Data.AmbientBuffer[k] =
                PlaySound(name, 0, -1, 0, 0, PlayNewCopy | PlayCategory3 | PlayLoadOnly | PlayLoop);
        }
        Def.AmbientOption = -1;
    }
    std::vector<int> AmbientHeard() {
        std::vector<int> octants;
        for (int32_t k = 1; k <= 8; ++k) {
            const auto* v = hp->sound.Find(Audio.SoundBuffers[Data.AmbientBuffer[k]].Buffer);
            if (v && v->playing) octants.push_back(k);
        }
        return octants;
    }
    // What the last call queued.
    std::vector<std::string> Queued() {
        std::vector<std::string> names;
        for (int32_t i = 1; i <= Audio.QueueWriteIndex; ++i) names.push_back(Audio.QueueName[i]);
        StopSoundQ();
        return names;
    }
    void Wall(long column, long row) { Data.LevelMap(column, row) |= kWallBit; }
    platform::ControlState& Ctl(platform::Control c, int i = 0) {
        return platform::Plat().window->Ctl(c, i);
    }

  private:
    decltype(Up.RunTrigger) saved_ = nullptr;
};

// ---------------------------------------------------------------- ambient loops

TEST_F(SurroundingsTest, AForcedUpdateSilencesEveryLoopEvenWithTheOptionOff) {
    LoadAmbientLoops();
    RefreshPlayerView(false);
    EXPECT_EQ(AmbientHeard(), (std::vector<int>{1, 2, 3, 4, 5})) << "east round to west";
    Def.AmbientOption = 0;
    UpdateAmbientSounds(false);
    EXPECT_EQ(AmbientHeard(), (std::vector<int>{1, 2, 3, 4, 5}))
        << "an unforced update leaves them";
    UpdateAmbientSounds(true);
    EXPECT_TRUE(AmbientHeard().empty());
    for (int k = 1; k <= 8; ++k) EXPECT_FALSE(World.AmbientPlaying[k]);
}

TEST_F(SurroundingsTest, FrontMutingHearsTheWayAheadThroughTheDiagonalsOrNotAtAll) {
    LoadAmbientLoops();
    Def.AmbientFrontMuting = true;
    // Facing north from the room's middle: west, north-west, north, north-east, east.
    RefreshPlayerView(false);
    EXPECT_EQ(AmbientHeard(), (std::vector<int>{1, 2, 4, 5})) << "north itself is silent";
    EXPECT_EQ(World.SlotOpenDirection[3], 3) << "the slots are restored after the update";
    Wall(3, 4);  // a wall ahead: both diagonals fall silent with it
    RefreshPlayerView(false);
    EXPECT_EQ(AmbientHeard(), (std::vector<int>{1, 5}));
    EXPECT_EQ(World.SlotOpenDirection[2], 4);
    EXPECT_EQ(World.SlotOpenDirection[4], 2);
}

TEST_F(SurroundingsTest, TurningMovesALoopBetweenSlotsWithoutRestartingIt) {
    LoadAmbientLoops();
    RefreshPlayerView(false);
    size_t plays = hp->sound.CallsOf("play").size();
    World.DirectionFacing = 45;  // the east loop moves from the right to the front-right
    RefreshPlayerView(false);
    const auto* east = hp->sound.Find(Audio.SoundBuffers[Data.AmbientBuffer[1]].Buffer);
    EXPECT_TRUE(east->playing);
    EXPECT_EQ(east->pan, 1500);
    // North-east now lies ahead and starts; nothing that kept playing started again.
    EXPECT_EQ(hp->sound.CallsOf("play").size(), plays + 1);
}

TEST_F(SurroundingsTest, StreamedLoopsPauseAndResumeWhereTheyWere) {
    DSInit();
    ASSERT_TRUE(testing::WriteOggFile(Shell.Folders.GameFolder + "wind.ogg", 2));
    Data.AmbientBuffer[3] =
        PlaySound("wind.ogg", 0, -1, 0, 0, PlayNewCopy | PlayCategory3 | PlayLoadOnly | PlayLoop);
    ASSERT_GT(Data.AmbientBuffer[3], 100) << "an Ogg stream slot";
    const OggSlot& slot = Audio.OggSlots[Data.AmbientBuffer[3] - 100];
    ASSERT_TRUE(slot.OggPaused) << "loaded, waiting";
    Def.AmbientOption = -1;
    RefreshPlayerView(false);  // north is open ahead
    EXPECT_FALSE(slot.OggPaused);
    EXPECT_TRUE(World.AmbientPlaying[3]);
    Wall(3, 4);
    RefreshPlayerView(false);
    EXPECT_TRUE(slot.OggPaused) << "stopped where it was";
    EXPECT_FALSE(World.AmbientPlaying[3]);
}

// Every forced refresh (two at a level's start, one at each sound reset or turn that asks
// for it) silences the loops and starts the heard ones again: whatever kind of sound a loop
// is, the way ahead is heard and the way behind is not, also after a menu has paused and
// resumed all streams.
TEST_F(SurroundingsTest, ForcedRefreshesHearTheOpenWaysLoopsOfEveryKind) {
    DSInit();
    Def.AmbientOption = -1;
    auto heard = [&](const std::string& file) {
        for (auto& [id, v] : hp->sound.voices)
            if (hp->sound.IsPlaying(id) && LCase(v.name).ends_with(file)) return true;
        return false;
    };
    for (const std::string ext : {"ogg", "mp3", "wav"}) {
        SCOPED_TRACE(ext);
        KillAllSounds();
        World.AmbientPlaying = {};
        World.DirectionFacing = 90;
        const std::string north = "north." + ext, south = "south." + ext;
        for (const auto& [k, name] : {std::pair{3, north}, std::pair{7, south}}) {
            const std::string path = Shell.Folders.GameFolder + name;
            ASSERT_TRUE(ext == "ogg"   ? testing::WriteOggFile(path, 5)
                        : ext == "mp3" ? testing::WriteMp3File(path, 5)
                                       : testing::WriteToneFile(path, 5));
            Data.AmbientArgument[k] = 0;
            Data.AmbientBuffer[k] =
                PlaySound(name, 0, -1, 0, 0, PlayNewCopy | PlayCategory3 | PlayLoadOnly | PlayLoop);
            ASSERT_NE(Data.AmbientBuffer[k], 0);
        }
        RefreshPlayerView(true);
        RefreshPlayerView(true);
        EXPECT_TRUE(heard(north)) << "the way ahead, at the level's start";
        EXPECT_FALSE(heard(south)) << "behind the player";
        PauseAllOGGSounds();
        PauseAllMP3Sounds();
        UnPauseAllOGGSounds();
        UnPauseAllMP3Sounds();
        EXPECT_TRUE(heard(north)) << "after a menu";
        EXPECT_FALSE(heard(south)) << "after a menu";
        World.DirectionFacing = 270;
        RefreshPlayerView(true);
        EXPECT_TRUE(heard(south)) << "ahead once turned";
        EXPECT_FALSE(heard(north)) << "behind once turned";
        for (int32_t k = 1; k <= 8; ++k) DeleteSound(Data.AmbientBuffer[k]);
    }
}

// ---------------------------------------------------------------- step echoes

TEST_F(SurroundingsTest, StepEchoesFromOpenSidesOnlyAboveTheVolumeFloor) {
    Def.StepEchoOption = -1;
    struct Case {
        int32_t volume, option;
        bool scheduled;
    } cases[] = {{-5000, -1, true}, {-5001, -1, false}, {0, 1, false}, {0, 0, false}};
    for (const Case& c : cases) {
        Shell.Turn.StepEchoDueLeft = Shell.Turn.StepEchoDueRight = Shell.Turn.StepEchoDueAhead = 0;
        Def.StepEchoVolume = c.volume;
        Def.StepEchoOption = c.option;
        FindOpenDirections(90, 2.5f, 2.5f);
        ScheduleStepEchoes();
        double now = ClockSeconds();
        if (c.scheduled) {
            EXPECT_NEAR(Shell.Turn.StepEchoDueLeft - now, 0.05, 0.005);
            EXPECT_NEAR(Shell.Turn.StepEchoDueRight - now, 0.1, 0.005);
            EXPECT_NEAR(Shell.Turn.StepEchoDueAhead - now, 0.05, 0.005);
        } else {
            EXPECT_EQ(Shell.Turn.StepEchoDueLeft + Shell.Turn.StepEchoDueRight +
                          Shell.Turn.StepEchoDueAhead,
                      0)
                << c.volume << " " << c.option;
        }
    }
    // A dead end schedules nothing and leaves a pending echo as it was.
    Def.StepEchoVolume = 0;
    Def.StepEchoOption = -1;
    Wall(2, 3);
    Wall(3, 4);
    Wall(4, 3);
    Shell.Turn.StepEchoDueLeft = 7;
    Shell.Turn.StepEchoDueRight = Shell.Turn.StepEchoDueAhead = 0;
    FindOpenDirections(90, 2.5f, 2.5f);
    ScheduleStepEchoes();
    EXPECT_EQ(Shell.Turn.StepEchoDueLeft, 7);
    EXPECT_EQ(Shell.Turn.StepEchoDueRight + Shell.Turn.StepEchoDueAhead, 0);
}

TEST_F(SurroundingsTest, ABumpSoundTellsWhatStoppedTheStep) {
    DSInit();
    for (const char* name : {"wall.wav", "monster.wav", "object.wav"})
        ASSERT_TRUE(testing::WriteToneFile(Shell.Folders.GameFolder + name, 0.05));
    Def.WallBumpSound = "wall.wav";
    Def.MonsterBumpSound = "monster.wav";
    Def.ObjectBumpSound = "object.wav";
    Def.SingleStepInterval = 0.4f;
    Def.VehicleMode = true;
    struct Case {
        int32_t bumpOn, kind;
        const char* heard;  // nullptr: nothing
    } cases[] = {{1, 1, "wall.wav"},
                 {1, 2, "monster.wav"},
                 {-1, 3, "object.wav"},
                 {1, 4, nullptr},
                 {0, 1, nullptr}};
    for (const Case& c : cases) {
        Def.BumpSoundsOn = c.bumpOn;
        World.BlockerKind = c.kind;
        World.TurnLeftTarget = World.TurnRightTarget = 90;
        World.Walking = true;
        World.StepInterval = 0.1f;
        World.StepSize = World.VehicleTargetSpeed = 0.5f;
        size_t plays = hp->sound.CallsOf("play").size();
        PlayerBumped();
        auto calls = hp->sound.CallsOf("play");
        if (c.heard) {
            ASSERT_EQ(calls.size(), plays + 1) << c.kind;
            std::string name = calls.back().name;
            for (char& ch : name)
                ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            EXPECT_NE(name.find(c.heard), std::string::npos) << c.kind;
        } else {
            EXPECT_EQ(calls.size(), plays) << c.bumpOn << " " << c.kind;
        }
        // Turn targets are dropped only with bump sounds on; the walk always stops.
        EXPECT_EQ(World.TurnLeftTarget, c.bumpOn != 0 ? -1 : 90);
        EXPECT_EQ(World.TurnRightTarget, c.bumpOn != 0 ? -1 : 90);
        EXPECT_FALSE(World.Walking);
        EXPECT_FLOAT_EQ(World.StepInterval, 0.4f);
        EXPECT_EQ(World.StepSize, 0);
        EXPECT_EQ(World.VehicleTargetSpeed, 0);
    }
}

// ---------------------------------------------------------------- navigation cues

TEST_F(SurroundingsTest, EveryOpenSlotCodeHasItsCueInARoomAndInAPassage) {
    Data.DescriptiveOption = 1;
    Def.NavigationJoinSound = "join.wav";
    const char* room[32] = {"nvrt",    "nvrcl", "nvrt",  "nvrcl",  "nvrc",   "NVpl",   "nvrc",
                            "nvaol",   "nvrt",  "nvrcl", "nvrt",   "nvrcl",  "nvrc",   "NVpl",
                            "nvrc",    "nvaol", "nvrcr", "nvrclr", "nvrcr",  "nvrclr", "nvpr",
                            "nvrclra", "nvpr",  "nvaol", "nvrcr",  "nvrclr", "nvrcr",  "nvrclr",
                            "nvaor",   "nvaor", "nvaor", "nvaoa"};
    const char* passage[32] = {"nvpt",  "nvpsl", "nvpt",  "nvpsl",  "nvpc",   "NVpl",   "nvpc",
                               "nvaol", "nvpt",  "nvpsl", "nvpt",   "nvpsl",  "nvpc",   "NVpl",
                               "nvpc",  "nvaol", "nvpsr", "nvpslr", "nvpsr",  "nvpslr", "nvpr",
                               "nvprl", "nvpr",  "nvaol", "nvpsr",  "nvpslr", "nvpsr",  "nvpslr",
                               "nvaor", "nvaor", "nvaor", "nvaoa"};
    // Facing north from the room's middle, slots 1..5 look at these cells.
    const long cells[5][2] = {{2, 3}, {2, 4}, {3, 4}, {4, 4}, {4, 3}};
    for (bool inRoom : {true, false}) {
        for (int code = 0; code < 32; ++code) {
            for (long c = 2; c <= 4; ++c)
                for (long r = 2; r <= 4; ++r) Data.LevelMap(c, r) = inRoom ? kRoomBit : 0;
            for (int slot = 0; slot < 5; ++slot)
                if (!(code & (1 << slot))) Wall(cells[slot][0], cells[slot][1]);
            EXPECT_EQ(AnnounceSurroundings(90, 2.5f, 2.5f, false), code);
            std::vector<std::string> expected{std::string(inRoom ? room[code] : passage[code]) +
                                              ".wav"};
            // Asked for by key, a corner open one way also tells that the way on is ahead.
            const char* second = code == 23                                              ? "Nvpr"
                                 : code == 29                                            ? "nvpl"
                                 : (code == 5 || code == 13 || code == 20 || code == 22) ? "nvpc"
                                                                                         : nullptr;
            if (second) {
                expected.push_back("join.wav");
                expected.push_back(std::string(second) + ".wav");
            }
            EXPECT_EQ(Queued(), expected) << (inRoom ? "room " : "passage ") << code;
        }
    }
}

TEST_F(SurroundingsTest, AutomaticCuesPlayOnlyWhenSomethingChanged) {
    Wall(2, 3);
    Wall(4, 3);  // a passage north: "nvpc"
    Data.DescriptiveOption = 0;
    EXPECT_EQ(AnnounceSurroundings(90, 2.5f, 2.5f, true), 0);
    EXPECT_TRUE(Queued().empty()) << "automatic cues off";
    Data.DescriptiveOption = 1;
    AnnounceSurroundings(90, 2.5f, 2.5f, true);
    EXPECT_EQ(Queued(), std::vector<std::string>{"nvpc.wav"});
    AnnounceSurroundings(90, 2.5f, 2.5f, true);
    EXPECT_TRUE(Queued().empty()) << "same cue, same facing";
    AnnounceSurroundings(90, 2.5f, 2.5f, false);
    EXPECT_EQ(Queued(), std::vector<std::string>{"nvpc.wav"}) << "by key it always plays";
    AnnounceSurroundings(91, 2.5f, 2.5f, true);
    EXPECT_EQ(Queued(), std::vector<std::string>{"nvpc.wav"}) << "the facing changed";
    Data.DescriptiveOption = 2;
    AnnounceSurroundings(91, 2.5f, 2.5f, true);
    EXPECT_EQ(Queued(), std::vector<std::string>{"nvpc.wav"}) << "option 2 plays every time";
    // From option 3 on a distance comes first, except straight along a passage, where
    // nothing at all is heard, not even by key.
    Data.DescriptiveOption = 4;
    Def.CellSize = 3;
    Def.NumberSoundFolder = "nm";
    Def.DistanceWordSound = "dist.wav";
    Def.DistanceUnitSound = "unit.wav";
    AnnounceSurroundings(90, 2.5f, 2.5f, false);
    EXPECT_TRUE(Queued().empty());
    Wall(3, 4);
    AnnounceSurroundings(90, 2.5f, 2.5f, true);
    EXPECT_EQ(Queued(), (std::vector<std::string>{"dist.wav", "nm6.wav", "unit.wav", "nvpt.wav"}));
}

// A cue still waiting behind other sounds when the walls around its spot change (a door
// opening ahead) is taken back: heard late, it would tell of a way that is no longer
// there. Other changes of the view leave it to be heard, and a cue already being heard
// is not cut off.
TEST_F(SurroundingsTest, AWaitingCueIsTakenBackWhenItsWallsChange) {
    Data.DescriptiveOption = 1;
    DSInit();
    for (const char* name : {"words.wav", "nvpt.wav"})
        ASSERT_TRUE(testing::WriteToneFile(Shell.Folders.GameFolder + name, 1));
    struct Case {
        const char* what;
        bool behindWords;  // something is being said when the cue is queued
        long wallColumn, wallRow;
        bool wall;     // the cell made a wall or opened
        float facing;  // the player's facing when the view is refreshed
        bool heard;
    };
    const Case cases[] = {
        {"the way ahead opens", true, 3, 4, false, 90, false},
        {"a wall behind the player", true, 3, 2, true, 90, true},
        {"the player turns", true, 3, 4, true, 180, true},
        {"the way ahead opens while the cue is heard", false, 3, 4, false, 90, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A dead end in a passage: walls left, ahead, right and on the diagonals.
        for (long col = 2; col <= 4; ++col)
            for (long row = 2; row <= 4; ++row) Data.LevelMap(col, row) = 0;
        for (auto [col, row] : {std::pair{2L, 3L}, {2L, 4L}, {3L, 4L}, {4L, 4L}, {4L, 3L}})
            Wall(col, row);
        World.DirectionFacing = 90;
        World.LastNavigationCue.clear();
        const std::size_t mark = hp->sound.calls.size();
        if (c.behindWords) QueueSound("words.wav", 0, -1, 0);
        AnnounceSurroundings(90, 2.5f, 2.5f, true);
        WaitSeconds(0.2, false);
        if (c.wall)
            Wall(c.wallColumn, c.wallRow);
        else
            Data.LevelMap(c.wallColumn, c.wallRow) &= ~kWallBit;
        World.DirectionFacing = c.facing;
        RefreshPlayerView(true);
        WaitSeconds(2.5, false);
        int played = 0, stoppedAfter = 0;
        for (std::size_t i = mark; i < hp->sound.calls.size(); ++i) {
            const auto& call = hp->sound.calls[i];
            if (LCase(call.name).find("nvpt.wav") == std::string::npos) continue;
            stoppedAfter += played > 0 && call.op == "stop";
            played += call.op == "play";
        }
        EXPECT_EQ(played, c.heard ? 1 : 0);
        EXPECT_EQ(stoppedAfter, 0) << "cut off";
        // Taken back, the cue leaves the next automatic one free to tell the way as it is.
        EXPECT_EQ(World.LastNavigationCue, c.heard ? "nvpt" : "");
        StopSoundQ();
    }
}

TEST_F(SurroundingsTest, BeyondTheMapEveryWayIsClosedAndNothingIsReadPastIt) {
    Data.DescriptiveOption = 1;
    for (auto [x, y] : {std::pair{-0.5f, 2.5f}, {-3.0f, 2.5f}, {2.5f, 70.0f}}) {
        EXPECT_EQ(AnnounceSurroundings(90, x, y, false), 0) << x << "," << y;
        EXPECT_EQ(Queued(), std::vector<std::string>{"nvpt.wav"}) << "a passage dead end";
        CheckRegions(2.5f, 2.5f, x, y, 0);
        EXPECT_EQ(World.GroundHeight, 0);
    }
}

// ---------------------------------------------------------------- cells and regions

TEST_F(SurroundingsTest, AMonsterCrossingFiresItsOwnTriggersAndTheAreaCollision) {
    Data.LevelMap(2, 2) = 64 | 128;
    Data.LevelMap(3, 2) = 128 | 256;
    for (auto [row, bit] : {std::pair{1L, 64}, {2L, 128}, {3L, 256}}) {
        RegionRecord& r = Data.RegionTable[row];
        r.RegionBit = bit;
        r.EntryTrigger = 10 * row;
        r.ExitTrigger = 10 * row + 1;
        r.MonsterEntryTrigger = 100 * row;
        r.MonsterExitTrigger = 100 * row + 1;
        r.RegionHeight = 5;
    }
    Data.AreaCollisionTrigger = 77;
    World.GroundHeight = 1;
    World.PlayerZ = 0;
    CheckRegions(1.5f, 1.5f, 2.5f, 1.5f, 4);
    EXPECT_EQ(triggerCalls, (std::vector<TriggerCall>{{101, 1, 4}, {300, 1, 4}, {77, 5, 0}}));
    EXPECT_EQ(World.GroundHeight, 1) << "a monster leaves the ground height alone";
    // The same word on both sides fires nothing but the area collision.
    triggerCalls.clear();
    CheckRegions(2.5f, 1.5f, 2.7f, 1.5f, 0);
    EXPECT_EQ(triggerCalls, (std::vector<TriggerCall>{{77, 5, 0}}));
    // In the level builder no trigger runs, but the ground height is still kept.
    triggerCalls.clear();
    Input.LevelBuildingMode = true;
    CheckRegions(1.5f, 1.5f, 2.5f, 1.5f, 0);
    EXPECT_TRUE(triggerCalls.empty());
    EXPECT_EQ(World.GroundHeight, 5);
}

TEST_F(SurroundingsTest, EnteringACellAnnouncesItsMarkAndPlaysItsCellSound) {
    DSInit();
    ASSERT_TRUE(testing::WriteToneFile(Shell.Folders.GameFolder + "drip.wav", 0.05));
    Def.MarkedLocationSound = "mark.wav";
    Def.NumberSoundFolder = "nm";
    Data.LevelMap(3, 3) |= kMarkedBit;
    Data.MarkerCount = 3;
    Data.MarkerX[1] = 2;
    Data.MarkerY[1] = 2;
    Data.MarkerX[2] = 3;  // two marks on the player's cell: the lower number is told
    Data.MarkerY[2] = 3;
    Data.MarkerX[3] = 3;
    Data.MarkerY[3] = 3;
    Data.ObjectTable.Resize(2);
    Data.ObjectCount = 2;
    for (long o = 1; o <= 2; ++o) {
        ObjectRecord& r = Data.ObjectTable[o];
        r.ObjectType = 11;
        r.PositionX = 2.2f;
        r.PositionY = 2.9f;
        r.SoundWave = "drip.wav";
        r.Value1 = 1;  // plays once, then is gone
    }
    OnPlayerCellChanged(2.5f, 2.5f);
    EXPECT_EQ(Queued(), (std::vector<std::string>{"mark.wav", "nm2.wav"}));
    EXPECT_EQ(hp->sound.CallsOf("play").size(), 1u) << "only the first cell-sound object";
    EXPECT_EQ(Data.ObjectTable[1].ObjectType, 0);
    EXPECT_EQ(Data.ObjectTable[2].ObjectType, 11);
    // In the level builder the cell's sound stays silent.
    Input.LevelBuildingMode = true;
    OnPlayerCellChanged(2.5f, 2.5f);
    EXPECT_EQ(Data.ObjectTable[2].ObjectType, 11);
}

// ---------------------------------------------------------------- the sighted display

TEST_F(SurroundingsTest, TheMarkerTurnsWithThePictureAndMovesAloneWithinACell) {
    Shell.Startup.DisplayOption = true;
    World.PlayerX = 2.2f;
    World.PlayerY = 2.7f;  // 20 and 70 hundredths into the cell
    struct Case {
        float facing;
        const char* letter;
        int fx, fy;
    } cases[] = {{90, "N", 20, 70}, {0, "E", 30, 20}, {180, "W", 70, 80}, {270, "S", 80, 30}};
    for (const Case& c : cases) {
        World.DirectionFacing = c.facing;
        UpdateMapDisplay(false);
        EXPECT_EQ(Ctl(platform::Control::LBLDirection).text, c.letter);
        EXPECT_EQ(Ctl(platform::Control::SHPMan).left, c.fx * 25 + 3200) << c.facing;
        EXPECT_EQ(Ctl(platform::Control::SHPMan).top, 6300 - c.fy * 25) << c.facing;
    }
    // Within the cell with nothing else changed, the squares are not set again.
    Ctl(platform::Control::SHPMaze, 2).visible = false;
    World.PlayerX = 2.625f;
    UpdateMapDisplay(false);
    EXPECT_FALSE(Ctl(platform::Control::SHPMaze, 2).visible);
    EXPECT_EQ(Ctl(platform::Control::SHPMan).left, 38 * 25 + 3200) << "facing 270: 100 - fx";
    UpdateMapDisplay(true);
    EXPECT_TRUE(Ctl(platform::Control::SHPMaze, 2).visible) << "a forced redraw sets them";
    // With the display off nothing is touched.
    Shell.Startup.DisplayOption = false;
    World.PlayerX = 2.9f;
    int refreshes = hp->window.refreshes;
    UpdateMapDisplay(true);
    EXPECT_EQ(Ctl(platform::Control::SHPMan).left, 38 * 25 + 3200);
    EXPECT_EQ(hp->window.refreshes, refreshes);
}

TEST_F(SurroundingsTest, SquaresShowTheOpenCellsAndFillTheCornerBetweenTwoWalls) {
    Shell.Startup.DisplayOption = true;
    Wall(2, 3);  // left of a player facing north
    Wall(3, 4);  // ahead
    UpdateMapDisplay(true);
    std::vector<bool> shown;
    for (int i = 0; i < 6; ++i) shown.push_back(Ctl(platform::Control::SHPMaze, i).visible);
    // The front-left diagonal is open, but hidden between the two walls.
    EXPECT_EQ(shown, (std::vector<bool>{false, false, false, true, true, true}));
    // On the outer ring, every cell around lies beyond the map or in its ring.
    World.PlayerX = 0.5f;
    World.PlayerY = 0.5f;
    UpdateMapDisplay(true);
    shown.clear();
    for (int i = 0; i < 6; ++i) shown.push_back(Ctl(platform::Control::SHPMaze, i).visible);
    EXPECT_EQ(shown, (std::vector<bool>{false, false, false, false, false, true}));
}

}  // namespace
}  // namespace vorrik
