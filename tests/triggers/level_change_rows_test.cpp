#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "../data/level_fixtures.h"
#include "audio/wave_fixtures.h"
#include "engine/audio/audio_state.h"
#include "engine/audio/sound_play.h"
#include "engine/audio/sound_system.h"
#include "engine/data/level_load.h"
#include "engine/shell/upcalls.h"
#include "engine/triggers/run_trigger.h"
#include "engine/triggers/trigger_state.h"
#include "engine/world/world_state.h"

namespace vorrik {
namespace {

using testing::Level3Text;
using testing::LevelLoadTest;

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// What the level save saw when the change called it.
struct SaveSeen {
    int32_t level;
    int32_t mode;
    std::string file;
    double time;
    size_t releases;
};
std::vector<SaveSeen> saves;

// Level 3's file as level 4, whose start chain adds `added` to variable 5.
std::string Level4Text(int added) {
    std::string text = Replaced(Level3Text(), "1,5,3001,5,7,0,\"Second\",\"t1\"",
                                "27,0,0,5," + std::to_string(added) + ",0,\"Second\",\"\",\"+\"");
    return Replaced(text, "5,6,90,2.5,1.5,3,2,0,0", "5,6,90,2.5,1.5,4,2,0,0");
}
platform::HeadlessPlatform* recorder = nullptr;

bool RecordSave(int32_t level, int32_t mode) {
    saves.push_back({level, mode, Data.SaveFileName, recorder->clock.now,
                     recorder->sound.CallsOf("release").size()});
    return true;
}

class LevelChangeTest : public LevelLoadTest {
  protected:
    void SetUp() override {
        LevelLoadTest::SetUp();
        saves.clear();
        recorder = hp;
        Up.SaveLevel = RecordSave;
        DSInit();
        ASSERT_TRUE(testing::WriteToneFile(Shell.Folders.GameFolder + "bell.wav", 0.2));
        // Level 3 as it is; level 4's start chain adds 7 to variable 5.
        InstallLevel(3, Level3Text());
        InstallLevel(4, Level4Text(7));
        Load(3, 0);
        hp->sound.calls.clear();
    }
    // Appends a row to the loaded level's table; returns its number.
    int32_t Add(TriggerRecord t) {
        Data.TriggerCount += 1;
        Data.TriggerTable.Resize(Data.TriggerCount);
        Data.TriggerTable[Data.TriggerCount] = std::move(t);
        return Data.TriggerCount;
    }
    static TriggerRecord Change(double level, double x, double y, const std::string& reentry,
                                const std::string& facing) {
        TriggerRecord t;
        t.TriggerType = 9;
        t.TriggerValue1 = level;
        t.TriggerValue2 = x;
        t.TriggerValue3 = y;
        t.TriggerText1 = reentry;
        t.TriggerText2 = facing;
        return t;
    }
    static TriggerRecord AddToVariable(int32_t n, double value) {
        TriggerRecord t;
        t.TriggerType = 27;
        t.TriggerValue1 = n;
        t.TriggerValue2 = value;
        t.TriggerText2 = "+";
        return t;
    }
};

TEST_F(LevelChangeTest, PlainChangeStepsInOrder) {
    Audio.SoundChannels[2] = PlaySound("bell.wav", 0, -1, 0, 0, 0);
    Triggers.ScriptVariables[8] = 450.0;
    Shell.Game.TrainingMode = -1;
    const int32_t change = Add(Change(0, 7.5, 2.5, "", "-8"));
    const int32_t after = Add(AddToVariable(9, 1));
    Data.TriggerTable[change].TriggerNext = after;
    const double start = hp->clock.now;
    RunTrigger(change, kSourcePlayer, 0, 0);

    // The queue wait, then the releases, then the full save of the level being left.
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].level, 3);
    EXPECT_EQ(saves[0].mode, -1);
    EXPECT_EQ(saves[0].file, "levelsave.dm");
    EXPECT_GE(saves[0].time - start, 0.1);
    EXPECT_GE(saves[0].releases, 1u);
    EXPECT_EQ(Shell.Game.TrainingMode, 0);
    // The load ran level 4's start chain, and the arrival point and facing came after it.
    EXPECT_EQ(Data.LevelStartTrigger, 1);
    EXPECT_EQ(Triggers.ScriptVariables[5], Variant::Single(7));
    EXPECT_FLOAT_EQ(World.PlayerX, 7.5f);
    EXPECT_FLOAT_EQ(World.PlayerY, 2.5f);
    EXPECT_FLOAT_EQ(World.DirectionFacing, 450.0f);
    // The run ended with the change.
    EXPECT_TRUE(Triggers.ScriptVariables[9].IsEmpty());
}

// A forwarding level, whose start chain changes the level again: the arrival point and
// facing were meant for it, so the last level keeps the start its file gives. A single
// change still puts the player there.
TEST_F(LevelChangeTest, TheArrivalPointAndFacingLandOnlyInTheLevelLoadedForThem) {
    struct Case {
        const char* what;
        double level;
        float x, y, facing;
    };
    for (const Case& c : {Case{"a single change", 5, 3.5f, 2.5f, 180.0f},
                          Case{"through a forwarding level", 4, 4.5f, 3.5f, 270.0f}}) {
        SCOPED_TRACE(c.what);
        Fresh();
        // Level 4's start chain: CHANGELEVEL 5 ORIGINAL. Level 5 starts at (4.5, 3.5), facing
        // south.
        InstallLevel(4, Replaced(Replaced(Level3Text(), "1,5,3001,5,7,0,\"Second\",\"t1\"",
                                          "9,0,0,5,-1,0,\"\",\"\""),
                                 "5,6,90,2.5,1.5,3,2,0,0", "5,6,90,2.5,1.5,4,2,0,0"));
        InstallLevel(5,
                     Replaced(Level3Text(), "5,6,90,2.5,1.5,3,2,0,0", "5,6,270,4.5,3.5,5,2,0,0"));
        RunTrigger(Add(Change(c.level, 3.5, 2.5, "", "180")), kSourcePlayer, 0, 0);
        EXPECT_EQ(Shell.Game.CurrentLevel, 5);
        EXPECT_FLOAT_EQ(World.PlayerX, c.x);
        EXPECT_FLOAT_EQ(World.PlayerY, c.y);
        EXPECT_FLOAT_EQ(World.DirectionFacing, c.facing);
    }
}

TEST_F(LevelChangeTest, AFacingBeyondASingleKeepsTheLoadedFacing) {
    Settings.DeveloperMode = true;
    World.DirectionFacing = 10;
    RunTrigger(Add(Change(0, -1, 0, "", "1e300")), kSourcePlayer, 0, 0);
    EXPECT_EQ(Shell.Game.CurrentLevel, 4);
    EXPECT_FLOAT_EQ(World.DirectionFacing, 90.0f);  // as level 4's file has it
    int overflows = 0;
    for (const auto& box : hp->window.boxes) overflows += box.text.rfind("Overflow", 0) == 0;
    EXPECT_EQ(overflows, 1);
}

TEST_F(LevelChangeTest, ReentryWithoutASaveGoesOnWithTheChain) {
    for (double level : {4.0, 40.0, -7.0}) {
        Triggers.ScriptVariables[7] = 99.0;  // a level beyond the save record
        Triggers.ScriptVariables[9] = Variant();
        const int32_t change = Add(Change(level, -1, 0, "1", ""));
        Data.TriggerTable[change].TriggerNext = Add(AddToVariable(9, 1));
        RunTrigger(change, kSourcePlayer, 0, 0);
        EXPECT_TRUE(saves.empty()) << level;
        EXPECT_TRUE(hp->sound.CallsOf("release").empty()) << level;
        EXPECT_EQ(Shell.Game.CurrentLevel, 3) << level;
        EXPECT_EQ(Triggers.ScriptVariables[9], Variant::Single(1)) << level;
    }
}

TEST_F(LevelChangeTest, ReentryWithASaveLoadsIt) {
    Data.SaveSlotId[0] = 5;
    Data.SaveNumbers[0][4] = 12;
    InstallSave("SG5-12.dm",
                Replaced(testing::ReentryText(), "5,6,0,2.5,2.5,3,0,0,0", "5,6,0,6.5,2.5,4,0,0,0"));
    World.PlayerX = 1.5f;
    RunTrigger(Add(Change(4, -1, 0, "1", "")), kSourcePlayer, 0, 0);
    EXPECT_TRUE(saves.empty());  // a re-entry change writes nothing
    EXPECT_EQ(Data.SaveFileName, "SG5-12.dm");
    EXPECT_EQ(Shell.Game.CurrentLevel, 4);
    EXPECT_FLOAT_EQ(World.PlayerX, 6.5f);  // ORIGINAL: where the save put the player
}

// A re-entry save that is there but is no file to read is a save that cannot be read, as a
// damaged one is: the load names the file and why, and the program ends. Only a save that
// is missing lets the chain go on.
TEST_F(LevelChangeTest, AReentrySaveThatIsNoFileEndsAsADamagedOneDoes) {
    struct Case {
        const char* what;
        std::function<bool(const std::string&)> make;
        const char* why;
    } cases[] = {
        {"a save cut short",
         [this](const std::string& p) {
             InstallSave("SG5-12.dm", testing::ReentryText());
             const std::string whole = ReadAll(p);
             return WriteFileBytes(p, whole.substr(0, whole.size() / 2));
         },
         "it is cut short"},
        {"a folder", [](const std::string& p) { return ::mkdir(p.c_str(), 0700) == 0; },
         "it cannot be read (Is a directory)"},
        {"a FIFO", [](const std::string& p) { return ::mkfifo(p.c_str(), 0600) == 0; },
         "it cannot be read (Not a regular file (a named pipe))"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        Data.SaveSlotId[0] = 5;
        Data.SaveNumbers[0][4] = 12;
        const std::string path = Shell.Folders.UserFolder + "SG5-12.dm";
        ASSERT_TRUE(c.make(path));
        const int32_t change = Add(Change(4, -1, 0, "1", ""));
        Data.TriggerTable[change].TriggerNext = Add(AddToVariable(9, 1));
        EXPECT_THROW(RunTrigger(change, kSourcePlayer, 0, 0), platform::ProgramExit);
        EXPECT_TRUE(Triggers.ScriptVariables[9].IsEmpty());
        ASSERT_FALSE(hp->window.boxes.empty());
        const std::string& box = hp->window.boxes.back().text;
        EXPECT_EQ(box.rfind("Error in file load. file: " + path, 0), 0u) << box;
        EXPECT_NE(box.find(c.why), std::string::npos) << box;
    }
}

TEST_F(LevelChangeTest, EndGameForms) {
    struct Case {
        double how;
        bool ShellState::GameGroup::*flag;
    } cases[] = {{0, &ShellState::GameGroup::GameOver},
                 {1, &ShellState::GameGroup::LevelDone},
                 {2, &ShellState::GameGroup::QuitToMenu}};
    for (const Case& c : cases) {
        Shell.Game.GameOver = Shell.Game.LevelDone = Shell.Game.QuitToMenu = false;
        TriggerRecord end;
        end.TriggerType = 16;
        end.TriggerValue1 = c.how;
        const int32_t row = Add(end);
        Triggers.ScriptVariables[9] = Variant();
        Data.TriggerTable[row].TriggerNext = Add(AddToVariable(9, 1));
        RunTrigger(row, kSourcePlayer, 0, 0);
        EXPECT_TRUE(Shell.Game.*c.flag) << c.how;
        EXPECT_EQ(Triggers.ScriptVariables[9], Variant::Single(1)) << c.how;  // the chain goes on
    }
    for (double finish : {-1.0, 5.0}) {
        TriggerRecord end;
        end.TriggerType = 16;
        end.TriggerValue1 = finish;
        EXPECT_THROW(RunTrigger(Add(end), kSourcePlayer, 0, 0), platform::ProgramExit);
    }
}

TEST_F(LevelChangeTest, SaveLevelWritesAReentrySave) {
    TriggerRecord save;
    save.TriggerType = 42;
    RunTrigger(Add(save), kSourcePlayer, 0, 0);
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].level, 3);
    EXPECT_EQ(saves[0].mode, 99);
}

}  // namespace
}  // namespace vorrik
