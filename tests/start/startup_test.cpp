#include "engine/start/startup.h"

#include <utime.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <optional>
#include <random>

#include "engine/audio/audio_state.h"
#include "engine/audio/sound_queue.h"
#include "engine/base/text.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/data/scrambler.h"
#include "engine/input/input_state.h"
#include "engine/input/options_menu.h"
#include "engine/script/script_state.h"
#include "engine/shell/engine_settings.h"
#include "engine/start/engine_state.h"
#include "engine/start/game_flow.h"
#include "engine/start/game_loop.h"
#include "engine/start/main_window.h"
#include "engine/world/world_state.h"
#include "file_opens.h"
#include "read_only_folder.h"
#include "start/demo_fixture.h"

namespace vorrik {
namespace {

class StartupTest : public testing::DemoFolderTest {};

TEST_F(StartupTest, DemoGameStartsAndReachesTheTitleMenu) {
    ASSERT_NO_THROW(RunStartup({program, ""})) << Boxes();
    EXPECT_TRUE(hp->window.boxes.empty()) << Boxes();
    EXPECT_EQ(Shell.Folders.GameFolder, program);
    EXPECT_EQ(Shell.Folders.UserFolder, root + "data/Echo Caverns/");
    EXPECT_EQ(Def.GameTitle, "Echo Caverns");
    EXPECT_EQ(Shell.Game.DifficultyChoiceCount, 3);
    EXPECT_EQ(Shell.Game.CurrentLevel, 1);
    EXPECT_EQ(Data.WeaponCount, 4);
    EXPECT_EQ(Data.AmbientArgument[3], 300000);  // the ambient slots' fixed arguments
    EXPECT_FALSE(FileExists(Shell.Folders.UserFolder + "game.log"));
    EXPECT_TRUE(FileExists(Shell.Folders.UserFolder + "keystrokes.ini"));
    EXPECT_TRUE(hp->window.IsOpen());
    EXPECT_EQ(hp->window.title, "Echo Caverns");
}

TEST_F(StartupTest, GameDmIsReadOnce) {
    testing::FileOpens opens(program + "game.dm");
    ASSERT_TRUE(opens.Watching());
    ASSERT_NO_THROW(RunStartup({program, ""})) << Boxes();
    ASSERT_TRUE(Data.DefinitionScrambled);
    EXPECT_EQ(Def.GameTitle, "Echo Caverns");
    EXPECT_EQ(opens.Count(), 1);
}

TEST_F(StartupTest, TitleMenuChoosesTheDifficultyAndLevelOneStarts) {
    ASSERT_NO_THROW(RunStartup({program, ""})) << Boxes();
    double now = hp->clock.now;
    hp->window.PressAt(now + 3, '3');  // the digit key chooses the item
    ASSERT_NO_THROW(TitleMenu());
    World.HitPoints = 7;
    Shell.Game.GameOver = true;
    ASSERT_NO_THROW(LevelStart()) << Boxes();
    EXPECT_EQ(Shell.Game.ExperienceLevel, 3);
    EXPECT_EQ(Shell.Game.NormalExperienceLevel, 2);
    EXPECT_TRUE(Shell.Game.GamePlayOn);
    EXPECT_EQ(Shell.Game.CurrentLevel, 1);
    EXPECT_EQ(World.HitPoints, 100);
    EXPECT_EQ(World.MaxHitPoints, 100);
    EXPECT_FALSE(Shell.Game.GameOver);
    EXPECT_EQ(World.BatteryCharge, 1000);
    EXPECT_EQ(World.AmmoCounts[0], -1);
    EXPECT_EQ(Data.ColourGroupNames[3], "Yellow");
    EXPECT_EQ(World.WeaponCarried[1], -1);  // the stone is carried from the start
    EXPECT_FLOAT_EQ(World.PlayerX, 2.5f);
    EXPECT_FLOAT_EQ(World.PlayerY, 3.5f);
    EXPECT_FLOAT_EQ(World.DirectionFacing, 0);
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
    EXPECT_EQ(Shell.Game.CurrentLevel, 1);
    EXPECT_TRUE(Shell.Game.GamePlayOn);
    Def.StartLocatorOn = Variant("-1");
    ASSERT_NO_THROW(LevelStart());
    EXPECT_EQ(World.ObjectLocatorOn, -1);
}

TEST_F(StartupTest, TheDemoIsPlayedByEar) {
    ASSERT_NO_THROW(RunStartup({program, ""}));
    hp->window.PressAt(hp->clock.now + 3, '1');
    ASSERT_NO_THROW(TitleMenu());
    ASSERT_NO_THROW(LevelStart());
    // Hold Up for four seconds: the game loop walks east along the tunnel from (2.5, 3.5)
    // with footsteps on gravel until the walk stops before the end wall; single steps on
    // bump into it.
    double start = hp->clock.now;
    hp->window.KeyDownAt(start + 0.1, 38);
    hp->window.KeyUpAt(start + 4.1, 38);
    hp->window.PressAt(start + 4.3, 38, 1);
    hp->window.PressAt(start + 4.7, 38, 1);
    std::size_t callsBefore = hp->sound.calls.size();
    while (hp->clock.now < start + 5) ASSERT_EQ(GameLoopTurn(), LoopExit::Stay);
    int steps = 0, bumps = 0;
    for (std::size_t i = callsBefore; i < hp->sound.calls.size(); ++i) {
        const auto& c = hp->sound.calls[i];
        if (c.op != "play") continue;
        if (LCase(c.name).find("stepgravel.wav") != std::string::npos) ++steps;
        if (LCase(c.name).find("wallbump.wav") != std::string::npos) ++bumps;
    }
    EXPECT_GE(steps, 8);
    EXPECT_GE(bumps, 1);
    EXPECT_FLOAT_EQ(World.PlayerX, 8.5f);  // at the tunnel's end wall
    EXPECT_FLOAT_EQ(World.PlayerY, 3.5f);
    EXPECT_GT(Shell.Time.GameClock, 0);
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

// Asked to end while the development folder is asked for again (a signal, the window's
// close: the prompt and the "Invalid entry" box then close at once, unanswered), the
// program ends instead of asking on and on.
TEST_F(StartupTest, TheDevelopmentFolderPromptGivesWayToTheQuitRequest) {
    std::string prog = root + "prog/";
    MakeFolders(prog);
    WriteAll(prog + "DevDirectory.dat", root + "a\r\n" + root + "b\r\n");
    hp->window.AnswerNextInput(std::string("7"));
    for (int i = 0; i < 20; ++i) hp->window.AnswerNextInput(std::nullopt);
    hp->window.AnswerNextInput(std::string("2"));
    platform::InputEvent quit;
    quit.type = platform::EventType::Quit;
    hp->window.At(hp->clock.now, quit);
    EXPECT_THROW(ChooseGameFolder(prog), platform::ProgramExit);
    EXPECT_EQ(hp->window.exitCode, 0);
    EXPECT_LE(hp->window.inputBoxes.size(), 2u);
}

TEST_F(StartupTest, WithoutATemporaryFolderTheUserFolderServes) {
    RemovePrivateTempFolder();
    ::setenv("TMPDIR", (root + "no/such/folder").c_str(), 1);
    ASSERT_NO_THROW(RunStartup({program, ""})) << Boxes();
    ::unsetenv("TMPDIR");
    EXPECT_EQ(Shell.Folders.TempFolder, Shell.Folders.UserFolder);
    EXPECT_EQ(Def.GameTitle, "Echo Caverns");  // the scrambled files were read through it
}

// The window reads the device settings before start-up installs the joystick's: the first
// start with a controller runs without it, the next reads the installed copy.
TEST_F(StartupTest, TheDeviceSettingsAreInstalledOnTheFirstStart) {
    hp->input.joysticks = {"Pad"};
    ASSERT_NO_THROW(RunStartup({program, ""})) << Boxes();
    EXPECT_TRUE(hp->window.boxes.empty()) << Boxes();
    EXPECT_EQ(ReadAll(Shell.Folders.UserFolder + "Joystick.ini"),
              ReadAll(program + "JoystickDefault.ini"));
    EXPECT_EQ(ReadAll(Shell.Folders.UserFolder + "mouse.ini"),
              ReadAll(program + "mouseDefault.ini"));
    EXPECT_FALSE(Input.Joystick.JoystickDevice.Exists());
    EXPECT_FALSE(Input.Mouse.MouseAssignment.empty()) << "the mouse's copy is read at once";
    EXPECT_TRUE(Input.Mouse.MouseEnabled);

    ResetEngineState();
    hp->window.Close();  // the next run of the program
    ASSERT_NO_THROW(RunStartup({program, ""})) << Boxes();
    EXPECT_TRUE(hp->window.boxes.empty()) << Boxes();
    EXPECT_TRUE(Input.Joystick.JoystickDevice.Exists());
    EXPECT_EQ(Input.Joystick.MakeSelectionButton, 3);
    EXPECT_EQ(Input.Joystick.JoystickKeyMap[5][kStickUp], 38);
}

TEST_F(StartupTest, EscapeInTheTitleMenuEndsTheProgram) {
    ASSERT_NO_THROW(RunStartup({program, ""}));
    hp->window.PressAt(hp->clock.now + 3, 27);
    EXPECT_THROW(TitleMenu(), platform::ProgramExit);
    EXPECT_EQ(hp->window.exitCode, 0);
}

// A difficulty count above the 200 items a menu holds offers the first 200: the menu
// opens at once, a digit chooses, and Escape still ends the program.
TEST_F(StartupTest, ADifficultyCountBeyondTheMenuStillAnswers) {
    ASSERT_NO_THROW(RunStartup({program, ""}));
    for (int32_t count : {201, 100000000}) {
        SCOPED_TRACE(count);
        Def.MaxExperienceLevel = Shell.Game.DifficultyChoiceCount = count;
        hp->window.PressAt(hp->clock.now + 3, '3');
        ASSERT_NO_THROW(TitleMenu());
        EXPECT_EQ(Input.MenuCurrent, 3);
        EXPECT_EQ(Input.MenuItemCount, kMaxMenuItems);
        hp->window.PressAt(hp->clock.now + 3, 27);
        EXPECT_THROW(TitleMenu(), platform::ProgramExit);
    }
}

// A file that stops start-up is named in the message, with what was wrong with it, and
// the message blames no other file.
TEST_F(StartupTest, StartUpMessagesNameTheFileThatFailedAndWhy) {
    auto randomBytes = [](unsigned seed) {
        std::mt19937 random(seed);
        std::string bytes(4000, '\0');
        for (char& c : bytes) c = static_cast<char>(random());
        bytes[0] = 'x';  // not the scrambled form's header
        return bytes;
    };
    auto otherGamesId = [] {
        return "Other game\r\n" +
               ScrambleLine("OTHER", kScrambleKeyed, Settings.GameIdKeyLow,
                            Settings.GameIdKeyMiddle, Settings.GameIdKeyHigh) +
               "\r\n";
    };
    struct Case {
        const char* what;
        bool inUserFolder;  // and in designer mode, whose log it is
        std::string name;
        // The file's new content from its old; none: a folder stands in its place (as root,
        // for a user folder that cannot be written).
        std::function<std::string(const std::string&)> content;
        std::string reason, notNamed;
    } cases[] = {
        {"random bytes as game.dm", false, "game.dm",
         [&](const std::string&) { return randomBytes(1); }, "not a text file", "game.id"},
        {"game.dm cut short", false, "game.dm",
         [](const std::string& old) { return old.substr(0, old.size() / 2); }, "cut short",
         "game.id"},
        {"random bytes as game.id", false, "game.id",
         [&](const std::string&) { return randomBytes(2); }, "not the identity", "game.dm"},
        {"another game's game.id", false, "game.id",
         [&](const std::string&) { return otherGamesId(); }, "does not belong to", "Corrupted"},
        {"the warnings log cannot be made in designer mode", true, "game.log", nullptr,
         "Is a directory", "Game.DM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        const std::string user = root + "data/Echo Caverns/";
        const std::string file = (c.inUserFolder ? user : program) + c.name;
        MakeFolders(user);
        Settings.DeveloperMode = c.inUserFolder;
        if (c.content)
            WriteAll(file, c.content(ReadAll(file)));
        else
            MakeFolders(file);
        EXPECT_THROW(RunStartup({program, ""}), platform::ProgramExit);
        EXPECT_EQ(hp->window.exitCode, 1);
        std::string named;
        for (const auto& b : hp->window.boxes)
            if (b.text.find(file) != std::string::npos) named = b.text;
        ASSERT_FALSE(named.empty()) << Boxes();
        EXPECT_NE(named.find(c.reason), std::string::npos) << named;
        EXPECT_EQ(named.find(c.notNamed), std::string::npos) << named;
        EXPECT_LE(hp->window.boxes.size(), 2u) << Boxes();
    }
}

// Outside designer mode the warnings log is nobody's: a user folder that cannot be written
// stops nothing at start. What could not be set up there is said, each file once with why,
// and the title menu opens; the log's own failure goes to error.log where that can be written.
TEST_F(StartupTest, AUserFolderThatCannotBeWrittenStopsNothingOutsideDesignerMode) {
    struct Case {
        const char* what;
        std::function<void(const std::string&)> arrange;  // none: the whole folder is read-only
        std::vector<std::string> said;  // each box's words before the reason, "<user>" the folder
        std::string reason;
        bool logged;
    } cases[] = {
        {"a read-only user folder",
         nullptr,
         {"<user>mouse.ini could not be written from <program>mouseDefault.ini",
          "<user>Joystick.ini could not be written from <program>JoystickDefault.ini",
          "<user>keystrokes.ini could not be written from <program>keystrokesDefault.ini",
          "<user>ECHO.ini could not be written from <program>ECHODefault.ini"},
         "Read-only file system",
         false},
        {"folders in the places of the warnings log and the set-up marks",
         [](const std::string& user) {
             for (const char* name : {"game.log", "check2.ini", "check.ini"})
                 ASSERT_TRUE(MakeFolders(user + name + "/"));
         },
         {"<user>check2.ini could not be written", "<user>check.ini could not be written"},
         "Is a directory",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        const std::string user = root + "data/Echo Caverns/";
        auto placed = [&](std::string text) {
            for (const auto& [mark, folder] : {std::pair{"<user>", user}, {"<program>", program}})
                if (auto at = text.find(mark); at != std::string::npos)
                    text.replace(at, std::string(mark).size(), folder);
            return text;
        };
        ASSERT_TRUE(MakeFolders(user));
        std::optional<testing::ReadOnlyFolder> readOnly;
        if (c.arrange)
            c.arrange(user);
        else
            readOnly.emplace(user);
        ASSERT_NO_THROW(RunStartup({program, ""})) << Boxes();
        EXPECT_TRUE(hp->window.IsShown());
        EXPECT_EQ(Shell.Folders.UserFolder, user);
        ASSERT_EQ(hp->window.boxes.size(), c.said.size()) << Boxes();
        for (std::size_t i = 0; i < c.said.size(); ++i) {
            EXPECT_EQ(hp->window.boxes[i].text, placed(c.said[i]) + ": " + c.reason + ".")
                << Boxes();
            const std::string heard = hp->window.boxes[i].title + ". " + hp->window.boxes[i].text;
            EXPECT_TRUE(std::any_of(hp->speech.spoken.begin(), hp->speech.spoken.end(),
                                    [&](const auto& s) { return s.text == heard; }))
                << heard;
        }
        const std::string log = ReadAll(user + "error.log");
        EXPECT_EQ(log.find("Error creating the warnings log " + user + "game.log: " + c.reason +
                           ".") != std::string::npos,
                  c.logged)
            << log;
        // The game plays: the title menu offers the difficulties and level one starts.
        hp->window.PressAt(hp->clock.now + 3, '1');
        ASSERT_NO_THROW(TitleMenu());
        ASSERT_NO_THROW(LevelStart()) << Boxes();
        EXPECT_TRUE(Shell.Game.GamePlayOn);
    }
}

// A save interrupted halfway (a crash, the power lost) leaves its temporary file beside
// the file it was to replace; start-up removes those of the engine's own pattern that no
// write is still at, and nothing else.
TEST_F(StartupTest, TemporaryFilesOfInterruptedSavesAreRemoved) {
    const std::string user = root + "data/Echo Caverns/";
    MakeFolders(user);
    auto make = [&](const std::string& name, bool old) {
        WriteAll(user + name, "half a file");
        if (!old) return;
        struct utimbuf long_ago {};
        long_ago.actime = long_ago.modtime = std::time(nullptr) - 3600;
        ASSERT_EQ(::utime((user + name).c_str(), &long_ago), 0);
    };
    const std::vector<std::string> stale = {"savegame1.dm.tmp-a1B2c3", "HighScores.dm.tmp-ZZZZZZ"};
    const std::vector<std::string> kept = {
        "savegame2.dm.tmp-Qw12Er",  // young: another copy of the engine may be writing it
        "notes.tmp-12345",
        "notes.tmp-1234567",
        "notes.tmp-12_456",
        ".tmp-abcdef",
        "savegame1.dm"};
    for (const std::string& name : stale) make(name, true);
    for (const std::string& name : kept) make(name, name != kept[0]);
    ASSERT_NO_THROW(RunStartup({program, ""})) << Boxes();
    for (const std::string& name : stale) EXPECT_FALSE(FileExists(user + name)) << name;
    for (const std::string& name : kept) EXPECT_TRUE(FileExists(user + name)) << name;
}

TEST_F(StartupTest, DesignerModeFillsTheScriptTablesAndMakesTheMissingTemplateLevel) {
    // The demo ships no template level (level 0).
    for (bool designer : {false, true}) {
        SCOPED_TRACE(designer);
        ResetEngineState();
        hp = &platform::UseHeadless();
        RemoveFolderTree(root + "data");
        Settings.DeveloperMode = designer;
        ASSERT_NO_THROW(RunStartup({program, ""})) << Boxes();
        EXPECT_EQ(Script.NameTablesFilled, designer);
        EXPECT_EQ(FileExists(Shell.Folders.UserFolder + "Level0.dm"), designer);
        EXPECT_FALSE(Input.LevelBuildingMode);  // the title menu starts a game, not the builder
        EXPECT_EQ(Data.MonsterTemplateCount, 0);
        EXPECT_EQ(Data.ObjectTemplateCount, 0);
        EXPECT_EQ(Shell.Game.CurrentLevel, 1);
        EXPECT_TRUE(Input.Mouse.MouseEnabled);
    }
}

TEST_F(StartupTest, BoxesAreSpokenFromTheDevelopmentFolderPromptOn) {
    // Two development folders make start-up ask first; a missing key bindings file then
    // brings a box later in start-up.
    WriteAll(program + "DevDirectory.dat", program + "\r\n" + root + "elsewhere\r\n");
    DeleteFile(program + "keystrokesDefault.ini");
    hp->window.AnswerNextInput(std::string("1"));
    ASSERT_NO_THROW(RunStartup({program, ""})) << Boxes();
    ASSERT_EQ(hp->window.inputBoxes.size(), 1u);
    ASSERT_EQ(hp->window.boxes.size(), 1u) << Boxes();
    std::string heard;
    for (const auto& s : hp->speech.spoken) heard += s.text + "\n";
    EXPECT_NE(heard.find("Please select the development folder"), std::string::npos) << heard;
    EXPECT_NE(heard.find("keystrokes.ini not found."), std::string::npos) << heard;
}

// Without a window no key can reach the game: start-up ends rather than wait in a title
// menu no one can answer.
TEST_F(StartupTest, AMainWindowThatCannotOpenEndsTheProgram) {
    hp->window.failOpen = true;
    EXPECT_THROW(RunStartup({program, ""}), platform::ProgramExit);
    EXPECT_EQ(hp->window.exitCode, 1);
    EXPECT_FALSE(hp->window.IsOpen());
}

TEST_F(StartupTest, TheWindowStaysHiddenUntilStartUpShowsIt) {
    // In designer mode the demo's missing lines bring the warnings box, which opens after
    // the definition created the window and before start-up shows it.
    Settings.DeveloperMode = true;
    ASSERT_NO_THROW(RunStartup({program, ""})) << Boxes();
    ASSERT_FALSE(hp->window.boxes.empty());
    EXPECT_NE(hp->window.boxes[0].text.find("Check Game.log - Warnings found."), std::string::npos)
        << Boxes();
    EXPECT_FALSE(hp->window.boxes[0].windowShown);
    EXPECT_TRUE(hp->window.IsShown());
}

TEST_F(StartupTest, EveryStartUpBoxIsHeardWholeWithoutASpeechServer) {
    // Designer mode brings the warnings box; no speech server answers.
    Settings.DeveloperMode = true;
    hp->speech.screenReaderAvailable = false;
    ASSERT_NO_THROW(RunStartup({program, ""})) << Boxes();
    ASSERT_FALSE(hp->window.boxes.empty());
    const std::string& warnings = hp->window.boxes.back().text;
    EXPECT_NE(warnings.find("Check Game.log - Warnings found."), std::string::npos) << Boxes();
    EXPECT_NE(warnings.find(Shell.Folders.UserFolder + "game.log"), std::string::npos)
        << "where the log is: " << warnings;
    for (const auto& box : hp->window.boxes) {
        SCOPED_TRACE(box.text);
        auto said =
            std::find_if(hp->speech.spoken.begin(), hp->speech.spoken.end(),
                         [&](const auto& s) { return s.text == box.title + ". " + box.text; });
        ASSERT_NE(said, hp->speech.spoken.end());
        EXPECT_EQ(said->route, "synth");
        EXPECT_FALSE(said->cut);
    }
}

class MainWindowTest : public testing::EngineTest {};

TEST_F(MainWindowTest, TheTitleLinesStandApartBeforeTheIntroductionPlacesThem) {
    // A box during start-up shows the main window before the introduction has placed its
    // title lines: they must not lie on top of each other.
    OpenMainWindow("Echo Caverns");
    platform::Window* w = platform::Plat().window;
    EXPECT_GE(w->Ctl(platform::Control::LBLTitle2).top - w->Ctl(platform::Control::LBLTitle1).top,
              600);
}

TEST_F(StartupTest, ASnapTurnInTheDemoIsHeard) {
    ASSERT_NO_THROW(RunStartup({program, ""}));
    hp->window.PressAt(hp->clock.now + 3, '1');
    ASSERT_NO_THROW(TitleMenu());
    ASSERT_NO_THROW(LevelStart());
    // Facing east, Left turns to the north and Right back to the east; each new facing is
    // spoken (the ambience that the turn brings round is left out here).
    double start = hp->clock.now;
    hp->window.PressAt(start + 0.1, 37);
    hp->window.PressAt(start + 1.5, 39);
    std::size_t callsBefore = hp->sound.calls.size();
    while (hp->clock.now < start + 3) ASSERT_EQ(GameLoopTurn(), LoopExit::Stay);
    std::vector<std::string> words;
    for (std::size_t i = callsBefore; i < hp->sound.calls.size(); ++i) {
        const auto& c = hp->sound.calls[i];
        std::string word = LCase(c.name.substr(c.name.find_last_of('/') + 1));
        if (c.op == "play" && (word == "north.wav" || word == "east.wav" || word == "west.wav" ||
                               word == "south.wav"))
            words.push_back(word);
    }
    EXPECT_EQ(words, (std::vector<std::string>{"north.wav", "east.wav"}));
    EXPECT_FLOAT_EQ(World.DirectionFacing, 0);
    EXPECT_EQ(Def.WallIndicatorSounds[1], "east.wav");
    EXPECT_EQ(Def.WallIndicatorSounds[4], "south.wav");
}

}  // namespace
}  // namespace vorrik

namespace vorrik {
namespace {

// The player's options file decides the sighted display and the joystick once start-up
// has read it; "/D" shows the display during start-up alone.
TEST_F(StartupTest, TheOptionsFileSwitchesTheDisplayAndTheJoystick) {
    struct Case {
        const char* commandLine;
        bool displayInFile;
        int32_t joystickInFile;
    };
    for (const Case& c : {Case{"", true, -1}, Case{"/D", false, 0}}) {
        SCOPED_TRACE(c.commandLine);
        const std::string user = root + "data/Echo Caverns/";
        RemoveFolderTree(user);
        // A player who has started before: the joystick's settings are in place.
        MakeFolders(user);
        WriteAll(user + "joystick.ini", ReadAll(program + "JoystickDefault.ini"));
        std::string options = std::string("0,0,-1,1,0,#FALSE#,") +
                              std::to_string(c.joystickInFile) + ",5\r\n" +
                              (c.displayInFile ? "#TRUE#" : "#FALSE#") + ",0,-1,0,0\r\n";
        WriteAll(program + "ECHODefault.ini", options);
        hp->input.joysticks = {"Pad"};
        ASSERT_NO_THROW(RunStartup({program, c.commandLine})) << Boxes();
        EXPECT_TRUE(FileExists(user + "ECHO.ini"));
        EXPECT_EQ(Shell.Startup.DisplayOption, c.displayInFile);
        EXPECT_EQ(Input.JoystickOption, c.joystickInFile);
        const int polls = hp->input.polls;
        Shell.Turn.NextJoystickPoll = 0;
        GameLoopTurn();
        EXPECT_EQ(hp->input.polls > polls, c.joystickInFile == -1);
    }
}

// The voices the player saved come back at the next start as chosen, "No second voice"
// too, and changing the main voice then leaves the second as it was, in the game, in the
// Speech menu and in the options file. A file without the voices' line, as older versions
// wrote, gives the second voice of the main one.
TEST_F(StartupTest, TheSavedVoicesComeBackAsChosenAndChangingOneLeavesTheOther) {
    constexpr int kEnter = 13, kEscape = 27, kSpace = 32, kDown = 40;
    struct Case {
        int32_t main;            // 1 screen reader, 3 speech synthesizer
        const char* voicesLine;  // the file's last line; null: none
        int32_t second;          // the second voice after the start
        const char* named;       // the Speech menu's name of it
    };
    const Case cases[] = {
        {1, "0,0,0,0,0", 0, "No second voice"},    {3, "0,0,0,0,0", 0, "No second voice"},
        {1, "3,0,0,0,0", 3, "Speech synthesizer"}, {3, "1,0,0,0,0", 1, "Screen reader"},
        {1, "1,0,0,0,0", 1, "Screen reader"},      {1, nullptr, 1, "Screen reader"},
        {3, nullptr, 3, "Speech synthesizer"},
    };
    std::string user;
    // What the Speech menu names as the second voice: Down from the main voice to it.
    auto secondVoiceNamed = [&]() -> std::string {
        const std::size_t from = hp->speech.spoken.size();
        double at = hp->clock.now;
        for (int key : {kDown, kEnter, kDown, kEscape}) hp->window.PressAt(at += 1.5, key);
        RunOptionsMenu();
        FlushSoundQueue(false);
        for (std::size_t i = from; i + 1 < hp->speech.spoken.size(); ++i)
            if (hp->speech.spoken[i].text == "Second voice") return hp->speech.spoken[i + 1].text;
        return "(not named)";
    };
    auto voicesLine = [&] {
        const std::vector<std::string> lines = SplitLines(ReadAll(user + "ECHO.ini"));
        return lines.size() >= 15 ? lines[14] : std::string("(none)");
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.main << " " << (c.voicesLine ? c.voicesLine : "-"));
        // Each case a program started afresh.
        TearDown();
        SetUp();
        user = root + "data/Echo Caverns/";
        MakeFolders(user);
        std::string options = "1,-1,-1,-1,0,#TRUE#,0,5\r\n#FALSE#,-1,-1,0,0\r\n";
        for (int i = 0; i < 10; ++i) options += "\r\n";
        options += std::to_string(c.main) + ",0,0,0\r\n0\r\n";
        if (c.voicesLine) options += std::string(c.voicesLine) + "\r\n";
        WriteAll(user + "ECHO.ini", options);
        ASSERT_NO_THROW(RunStartup({program, ""})) << Boxes();
        ASSERT_TRUE(Audio.WordListActive);
        EXPECT_EQ(Audio.SpeechMode, c.main);
        EXPECT_EQ(Audio.SecondarySpeechMode, c.second);
        EXPECT_EQ(secondVoiceNamed(), c.named);

        // The main voice to the other one (the synthesizer after the screen reader; after
        // the synthesizer, past the recorded voices to the screen reader), used and saved.
        double at = hp->clock.now;
        std::vector<int> keys = {kDown, kEnter};
        if (c.main == 3) keys.push_back(kSpace);
        keys.push_back(kEnter);
        for (int key : keys) hp->window.PressAt(at += 1.5, key);
        RunOptionsMenu();
        FlushSoundQueue(false);
        EXPECT_EQ(Audio.SpeechMode, c.main == 1 ? 3 : 1);
        EXPECT_EQ(Audio.SecondarySpeechMode, c.second);
        EXPECT_EQ(voicesLine(), std::to_string(c.second) + ",0,0,0,0");
        EXPECT_EQ(secondVoiceNamed(), c.named);
    }
}

}  // namespace
}  // namespace vorrik
