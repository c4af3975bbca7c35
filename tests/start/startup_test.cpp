#include "engine/start/startup.h"

#include "engine/base/text.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/input/input_state.h"
#include "engine/start/engine_settings.h"
#include "engine/start/game_flow.h"
#include "engine/start/game_loop.h"
#include "engine/world/world_state.h"
#include "engine_test.h"

namespace vorrik {
namespace {

// The packed demo game, copied into a program folder of the test's own.
class StartupTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        program = root + "Echo Caverns/";
        MakeFolders(program);
        for (const std::string& name : ListFolder(VORRIK_DEMO_DIR)) {
            std::string bytes;
            if (ReadFileBytes(std::string(VORRIK_DEMO_DIR) + "/" + name, bytes))
                WriteAll(program + name, bytes);
        }
        ::setenv("XDG_DATA_HOME", (root + "data").c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("XDG_DATA_HOME");
        EngineTest::TearDown();
    }
    std::string Boxes() {
        std::string all;
        for (const auto& b : hp->window.boxes) all += "[" + b.title + "] " + b.text + "\n";
        return all;
    }
    std::string program;
};

TEST_F(StartupTest, DemoGameStartsAndReachesTheTitleMenu) {
    ASSERT_NO_THROW(RunStartup({program, ""})) << Boxes();
    EXPECT_TRUE(hp->window.boxes.empty()) << Boxes();
    EXPECT_EQ(Shell.GameFolder, program);
    EXPECT_EQ(Shell.UserFolder, root + "data/Echo Caverns/");
    EXPECT_EQ(Def.GameTitle, "Echo Caverns");
    EXPECT_EQ(Shell.DifficultyChoiceCount, 3);
    EXPECT_EQ(Shell.CurrentLevel, 1);
    EXPECT_EQ(Data.WeaponCount, 1);
    EXPECT_EQ(Data.AmbientArgument[3], 300000);  // the ambient slots' fixed arguments
    EXPECT_FALSE(FileExists(Shell.UserFolder + "game.log"));
    EXPECT_TRUE(FileExists(Shell.UserFolder + "keystrokes.ini"));
    EXPECT_TRUE(hp->window.IsOpen());
    EXPECT_EQ(hp->window.title, "Echo Caverns");
}

TEST_F(StartupTest, TitleMenuChoosesTheDifficultyAndLevelOneStarts) {
    ASSERT_NO_THROW(RunStartup({program, ""})) << Boxes();
    double now = hp->clock.now;
    hp->window.PressAt(now + 3, '3');  // the digit key chooses the item
    ASSERT_NO_THROW(TitleMenu());
    World.HitPoints = 7;
    Shell.GameOver = true;
    ASSERT_NO_THROW(LevelStart()) << Boxes();
    EXPECT_EQ(Shell.ExperienceLevel, 3);
    EXPECT_EQ(Shell.NormalExperienceLevel, 2);
    EXPECT_TRUE(Shell.GamePlayOn);
    EXPECT_EQ(Shell.CurrentLevel, 1);
    EXPECT_EQ(World.HitPoints, 100);
    EXPECT_EQ(World.MaxHitPoints, 100);
    EXPECT_FALSE(Shell.GameOver);
    EXPECT_EQ(Shell.BatteryCharge, 1000);
    EXPECT_EQ(World.AmmoCounts[0], -1);
    EXPECT_EQ(Data.ColourGroupNames[3], "Yellow");
    EXPECT_EQ(World.WeaponCarried[1], -1);  // the stone is carried from the start
    EXPECT_FLOAT_EQ(World.PlayerX, 2.5f);
    EXPECT_FLOAT_EQ(World.PlayerY, 2.5f);
    EXPECT_FLOAT_EQ(World.DirectionFacing, 90);
    // What the player heard, in order: the introduction, then the menu starting on the
    // middle difficulty.
    std::vector<std::string> played;
    for (const auto& c : hp->sound.CallsOf("play")) played.push_back(LCase(c.name));
    std::vector<std::string> expected = {"intro.wav", "welcome.wav", "choose.wav",
                                         "difficulty2.wav"};
    ASSERT_GE(played.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NE(played[i].find(expected[i]), std::string::npos) << i << ": " << played[i];
}

TEST_F(StartupTest, ALocatorSettingAScriptLeftAsTextDoesNotStopTheLevelStart) {
    ASSERT_NO_THROW(RunStartup({program, ""})) << Boxes();
    hp->window.PressAt(hp->clock.now + 3, '1');
    ASSERT_NO_THROW(TitleMenu());
    World.ObjectLocatorOn = 5;
    Def.StartLocatorOn = Variant("on");
    ASSERT_NO_THROW(LevelStart()) << Boxes();
    EXPECT_EQ(World.ObjectLocatorOn, 5);
    EXPECT_EQ(Shell.CurrentLevel, 1);
    EXPECT_TRUE(Shell.GamePlayOn);
    Def.StartLocatorOn = Variant("-1");
    ASSERT_NO_THROW(LevelStart());
    EXPECT_EQ(World.ObjectLocatorOn, -1);
}

TEST_F(StartupTest, TheDemoIsPlayedByEar) {
    ASSERT_NO_THROW(RunStartup({program, ""}));
    hp->window.PressAt(hp->clock.now + 3, '1');
    ASSERT_NO_THROW(TitleMenu());
    ASSERT_NO_THROW(LevelStart());
    // Hold Up for two seconds: the game loop walks north from (2.5, 2.5) with footsteps
    // until the walk stops before the wall; single steps on bump into it.
    double start = hp->clock.now;
    hp->window.KeyDownAt(start + 0.1, 38);
    hp->window.KeyUpAt(start + 2.1, 38);
    hp->window.PressAt(start + 2.3, 38, 1);
    hp->window.PressAt(start + 2.7, 38, 1);
    std::size_t callsBefore = hp->sound.calls.size();
    while (hp->clock.now < start + 3) ASSERT_EQ(GameLoopTurn(), LoopExit::Stay);
    int steps = 0, bumps = 0;
    for (std::size_t i = callsBefore; i < hp->sound.calls.size(); ++i) {
        const auto& c = hp->sound.calls[i];
        if (c.op != "play") continue;
        if (LCase(c.name).find("step.wav") != std::string::npos) ++steps;
        if (LCase(c.name).find("wallbump.wav") != std::string::npos) ++bumps;
    }
    EXPECT_GE(steps, 4);
    EXPECT_GE(bumps, 1);
    EXPECT_FLOAT_EQ(World.PlayerX, 2.5f);
    EXPECT_GT(World.PlayerY, 5.0f);  // at the wall of the top row
    EXPECT_LT(World.PlayerY, 6.0f);
    EXPECT_GT(Shell.GameClock, 0);
}

TEST_F(StartupTest, GameFolderFromTheDevelopmentList) {
    std::string prog = root + "prog/";
    MakeFolders(prog);
    // No list: the program's own folder, without a prompt.
    EXPECT_EQ(ChooseGameFolder(prog), prog);
    EXPECT_TRUE(hp->window.inputBoxes.empty());
    // One entry: that folder, with its separator, and no prompt.
    WriteAll(prog + "DevDirectory.dat", "\"" + root + "Stone Maze\"\r\n");
    EXPECT_EQ(ChooseGameFolder(prog), root + "Stone Maze/");
    EXPECT_EQ(FolderNameOf(root + "Stone Maze/"), "Stone Maze");
    EXPECT_TRUE(hp->window.inputBoxes.empty());
    // Three entries: 7 names none ("Invalid entry" and the prompt again), then 2.
    WriteAll(prog + "DevDirectory.dat",
             root + "a, " + root + "b\r\n' a comment\r\n" + root + "c\r\n");
    hp->window.AnswerNextInput(std::string("7"));
    hp->window.AnswerNextInput(std::string("2"));
    EXPECT_EQ(ChooseGameFolder(prog), root + "b/");
    ASSERT_EQ(hp->window.inputBoxes.size(), 2u);
    EXPECT_EQ(hp->window.inputBoxes[0].prompt, "Please select the development folder,\r\n1. " +
                                                   root + "a,\r\n2. " + root + "b,\r\n3. " + root +
                                                   "c");
    EXPECT_EQ(hp->window.inputBoxes[0].title, "Vorrik Engine Version " + Settings.EngineVersion);
    EXPECT_EQ(hp->window.inputBoxes[0].defaultText, "1");
    ASSERT_EQ(hp->window.boxes.size(), 1u);
    EXPECT_EQ(hp->window.boxes[0].text, "Invalid entry");
    EXPECT_EQ(hp->window.boxes[0].title, "Error");
    // -1 names no entry: the program folder.
    hp->window.AnswerNextInput(std::string("-1"));
    EXPECT_EQ(ChooseGameFolder(prog), prog);
    // 0, and an empty reply at the first prompt, end the program.
    for (const char* reply : {"0", ""}) {
        hp->window.AnswerNextInput(std::string(reply));
        EXPECT_THROW(ChooseGameFolder(prog), platform::ProgramExit) << reply;
    }
}

TEST_F(StartupTest, WithoutATemporaryFolderTheUserFolderServes) {
    RemovePrivateTempFolder();
    ::setenv("TMPDIR", (root + "no/such/folder").c_str(), 1);
    ASSERT_NO_THROW(RunStartup({program, ""})) << Boxes();
    ::unsetenv("TMPDIR");
    EXPECT_EQ(Shell.TempFolder, Shell.UserFolder);
    EXPECT_EQ(Def.GameTitle, "Echo Caverns");  // the scrambled files were read through it
}

TEST_F(StartupTest, EscapeInTheTitleMenuEndsTheProgram) {
    ASSERT_NO_THROW(RunStartup({program, ""}));
    hp->window.PressAt(hp->clock.now + 3, 27);
    EXPECT_THROW(TitleMenu(), platform::ProgramExit);
    EXPECT_EQ(hp->window.exitCode, 0);
}

}  // namespace
}  // namespace vorrik
