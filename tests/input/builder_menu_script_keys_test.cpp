// The builder's command list menus, speech settings, trace keys and script and debug
// commands, driven through the key handler on the headless backend.
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_state.h"
#include "engine/audio/speech.h"
#include "engine/data/data_state.h"
#include "engine/data/table_ops.h"
#include "engine/input/builder_menu_keys.h"
#include "engine/input/input_state.h"
#include "engine/input/key_dispatch.h"
#include "engine/script/script_tables.h"
#include "engine/shell/engine_settings.h"
#include "engine/shell/shell_state.h"
#include "engine/shell/upcalls.h"
#include "engine/triggers/trace.h"
#include "engine/triggers/trigger_state.h"
#include "engine/world/world_state.h"
#include "engine_test.h"

namespace vorrik {
namespace {

using platform::kIdCancel;
using platform::kIdNo;
using platform::kIdYes;
using Argv = std::vector<std::string>;

constexpr int kShift = 1, kCtrl = 2, kAlt = 4;
constexpr int kEnter = 13, kEscape = 27, kSpace = 32, kDown = 40, kDelete = 46, kF7 = 118,
              kF8 = 119, kF11 = 122, kF12 = 123;

class BuilderMenuScriptTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Settings.DeveloperMode = true;
        Shell.Game.GamePlayOn = true;
        Shell.Game.CurrentLevel = 3;
        Shell.Startup.DefaultDebugLevel = 2;  // as start-up sets it
        TTSSetup(1, false);
        unsetenv("VISUAL");
        unsetenv("EDITOR");
    }
    void TearDown() override {
        EXPECT_FALSE(FileExists(Shell.Folders.UserFolder + "error.log"));
        EngineTest::TearDown();
    }
    // Presses the key; the list menus it opens take `listKeys` one after another.
    void Key(int code, int shift = kAlt, const std::vector<int>& listKeys = {}) {
        double t = hp->clock.now;
        for (int k : listKeys) hp->window.PressAt(t += 0.05, k);
        int c = code, s = shift;
        Form_KeyDown(c, s);
    }
    // The list keys that choose row n (from 1) of a menu.
    static std::vector<int> Row(int n) {
        std::vector<int> keys(static_cast<std::size_t>(n - 1), kDown);
        keys.push_back(kEnter);
        return keys;
    }
    static std::vector<int> Then(std::vector<int> a, const std::vector<int>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
    void Answer(std::optional<std::string> text) { hp->window.AnswerNextInput(std::move(text)); }
    std::vector<std::string> Spoken() const {
        std::vector<std::string> texts;
        for (const auto& s : hp->speech.spoken) texts.push_back(s.text);
        return texts;
    }
    std::string LastSpoken() const {
        return hp->speech.spoken.empty() ? "" : hp->speech.spoken.back().text;
    }
    std::string LastBox() const {
        return hp->window.boxes.empty() ? "" : hp->window.boxes.back().text;
    }
    // The menus that opened, in order: each drawing of the list as it starts on its first row.
    std::vector<std::vector<std::string>> Menus() const {
        std::vector<std::vector<std::string>> menus;
        for (const auto& d : hp->window.listDrawings)
            if (d.selected == 0 && (menus.empty() || menus.back() != d.rows))
                menus.push_back(d.rows);
        return menus;
    }
    std::string UserFile(const std::string& name) const { return Shell.Folders.UserFolder + name; }
};

// Each menu answer becomes the key of its command, with the modifiers its menu gives.
TEST_F(BuilderMenuScriptTest, MenuAnswersHandOnTheirKeysWithTheirModifiers) {
    struct Case {
        int32_t topic, answer;
        int shift;  // the modifiers the key came with
        int key, handedShift;
    };
    const Case cases[] = {
        // level files: Alt always, "open and play" with Shift
        {1, 'L', kAlt + kShift, 'L', kAlt},
        {1, 2, kAlt, 'L', kAlt + kShift},
        {1, 801, kAlt + kCtrl, 801, kAlt},
        {1, 999, kAlt + kShift, 'U', kAlt},
        {1, -'S', kAlt, -'S', kAlt},
        // setup
        {2, 201, kAlt, 'M', kAlt + kShift},
        {2, 202, kAlt, 'O', kAlt + kShift},
        {2, 'W', kAlt + kShift, 'W', kAlt},
        // movement
        {3, 100, kAlt, 'B', kAlt + kCtrl},
        {3, 800, kAlt, kF12, kAlt + kCtrl},
        {3, kF12, kAlt + kCtrl, kF12, kAlt},
        {3, 36, kAlt, 36, kAlt},
        // regions: 700 is the plain Space key
        {4, 700, kAlt, kSpace, 0},
        {4, 701, kAlt, 'R', kAlt + kCtrl},
        {4, kSpace, kAlt + kShift, kSpace, kAlt},
        {4, 803, kAlt, 803, kAlt},
        {4, -700, kAlt, -700, kAlt},
        // paths, script and miscellaneous keep the modifiers
        {5, 811, kAlt + kShift, 811, kAlt + kShift},
        {5, 999, kAlt + kShift, 'U', kAlt + kShift},
        {9, kF8, kAlt + kShift, kF8, kAlt + kShift},
        {7, 'Q', kAlt, 'Q', kAlt},
        {7, 121, kAlt + kShift, 121, kAlt + kShift},
        // debug: 3 shows the trace
        {6, 3, kAlt + kShift, kEnter, kAlt + kCtrl},
        {6, kEnter, kAlt + kShift, kEnter, kAlt + kShift},
        {6, 'Z', kAlt, 'Z', kAlt},
        // the file menu: Escape runs the cell query
        {kFileMenuCode, 999, kAlt + kShift, 'Q', kAlt},
        {kFileMenuCode, 2, kAlt, 'L', kAlt + kShift},
        {kFileMenuCode, 201, kAlt, 'M', kAlt + kShift},
        {kFileMenuCode, 202, kAlt, 'O', kAlt + kShift},
        {kFileMenuCode, 801, kAlt + kCtrl, 801, kAlt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.topic << " answer " << c.answer);
        const HandedKey handed = MenuHandOnKey(c.topic, c.answer, c.shift);
        EXPECT_EQ(handed.keyCode, c.key);
        EXPECT_EQ(handed.shift, c.handedShift);
    }
}

const std::vector<std::string> kMainMenu = {
    "Level File Maintenance",
    "Setup Modules",
    "Movement in Map and Map Modification",
    "Region Setup",
    "Monster Path Setup",
    "Script Commands",
    "Debug Tools",
    "Text Speech",
    "miscellaneous",
};

TEST_F(BuilderMenuScriptTest, AChosenRowRunsItsCommandWithinTheSameKey) {
    // Movement, "Toggle Move-by-cell mode": Alt+F12.
    Key('U', kAlt, Then(Row(3), Row(4)));
    EXPECT_TRUE(Input.CellMoveMode);
    EXPECT_EQ(LastSpoken(), "cell move mode on.");
    // Script Commands (row 6, code 9), "Edit Level Script File": Alt+F7.
    Key('U', kAlt, Then(Row(6), Row(1)));
    // Debug Tools (row 7, code 6), "Display the debug information": Ctrl+Alt+Enter.
    Key('U', kAlt, Then(Row(7), Row(3)));
    EXPECT_EQ(hp->programs.started, (std::vector<Argv>{{"xdg-open", UserFile("script3.txt")},
                                                       {"xdg-open", UserFile("debug.dat")}}));
    // The file menu's Escape runs the cell query, which beeps off the map.
    Key(kFileMenuCode, kAlt, {kEscape});
    EXPECT_EQ(hp->window.beeps, 1);
    EXPECT_FALSE(Input.ListOpen);
    // "Set/Unset selected region type" is the builder's plain Space key, past the Alt
    // commands: it does nothing outside the builder and beeps off the map inside it.
    Key('U', kAlt, Then(Row(4), Row(4)));
    EXPECT_EQ(hp->window.beeps, 1);
    Input.LevelBuildingMode = true;
    Key('U', kAlt, Then(Row(4), Row(4)));
    EXPECT_EQ(hp->window.beeps, 2);
}

TEST_F(BuilderMenuScriptTest, EscapeInASubMenuReopensTheMainMenuAndEscapeThereEnds) {
    const std::vector<int> keys = {kDown, kEnter, kEscape, kEscape};  // setup, back, out
    Key('U', kAlt, keys);
    const auto menus = Menus();
    ASSERT_EQ(menus.size(), 3u);
    EXPECT_EQ(menus[0], kMainMenu);
    EXPECT_EQ(menus[1][0], "Monster Setup. Alt-m");
    EXPECT_EQ(menus[2], kMainMenu);
    EXPECT_FALSE(Input.ListOpen);
    EXPECT_TRUE(hp->window.boxes.empty());
    EXPECT_TRUE(hp->programs.started.empty());
    // Delete on a topic or a row runs nothing either.
    Key('U', kAlt, {kDelete});
    Key('U', kAlt, Then(Row(3), {kDown, kDown, kDown, kDelete}));
    EXPECT_FALSE(Input.CellMoveMode);
    EXPECT_FALSE(Input.ListOpen);
}

// Every row as the designer reads it, blanks and all, with the settings at their defaults.
TEST_F(BuilderMenuScriptTest, EveryMenuOffersItsRowsAsWritten) {
    const std::vector<std::string> levelFile = {
        "Open a level and enter Level Building Mode. Alt-L",
        "Open a level and play it. Alt-Shift-L",
        "Save the level while in Level Building Mode. Alt-S",
        "Exit the level and optionally save the level. Alt-E",
        "Create a new empty level. Alt-C",
        "Change level number for this level.",
    };
    std::vector<std::string> fileMenu = levelFile;
    fileMenu.push_back("Repository Monster Setup. Alt-Shift-m");
    fileMenu.push_back("Repository Object Setup. Alt-Shift-O");
    struct Case {
        int row;  // of the main menu
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {1, levelFile},
        {2,
         {"Monster Setup. Alt-m", "Monster Setup - closest monster. Alt-F",
          "Repository Monster Setup. Alt-Shift-m", "Object Setup. Alt-O",
          "Object Setup - closest object. Alt-G", "Repository Object Setup. Alt-Shift-O",
          "General Level Setup. Alt-P", "Weapon Setup. Alt-W"}},
        {3,
         {"Blast through and remove wall ahead. Alt-B", "remove wall in current cell. Alt-Ctrl-B",
          "Add wall ahead Alt-V", "Toggle Move-by-cell mode. Alt-F12 Off",
          "Speak Region Names in Move-By-Cell mode. Alt-Ctrl-F12 Off",
          "Jump directly to map location. Alt-J", "Go to first cell in row. Alt-Home",
          "Go to last cell in row. Alt-End", "Go to first cell in column. Alt-PageUp",
          "Go to last cell in column. Alt-PageDown"}},
        {4,
         {"Add/Remove a Region. Alt-R", "Add/Remove Region from enclosed area. Alt-A",
          "Set starting point for region assignment/removal. Alt-Space OFF",
          "Set/Unset selected region type. Spacebar",
          "Select Region Type for Spacebar assignment. Alt-Ctrl-R", "Draw region map",
          "Import region map"}},
        {5,
         {"Start building a path. ", "Stop building a path.", "Delete a path.",
          "Create a map of path"}},
        {6, {"Edit Level Script File  Alt-F7", "Load the ScriptFile  Alt-F8"}},
        {7,
         {"Set Debug Mode. Alt-D", "Toggle the recording of  trigger execution info. Alt-Enter OFF",
          "Display the debug information in Notepad. Alt-Control-Enter",
          "Toggle the tracking and recording of a monster's movement. Alt-Z OFF",
          "Display the info on any running game timers. Alt-T",
          "Execute any trigger on the running level. Alt-F11"}},
        {8,
         {"Select Speech Type MS SAPI", "Select SAPI Voice", "Select SAPI Rate",
          "Select SAPI Volume", "Save Options"}},
        {9,
         {"Query the regions, monsters, and objects in the current cell. Alt-Q",
          "Silence the monsters. Alt-F5 on", "Toggle Walk Through Wall ability. Alt-F10 OFF",
          "Review the Documentation in Notepad. Alt-N",
          "Compile the Wave files into one Sounds.dm file. Alt-F3"}},
    };
    Shell.Game.MonstersActive = true;
    Audio.SpeechMode = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        hp->window.listDrawings.clear();
        Key('U', kAlt, Then(Row(c.row), {kEscape, kEscape}));
        ASSERT_EQ(Menus().size(), 3u);
        EXPECT_EQ(Menus()[0], kMainMenu);
        EXPECT_EQ(Menus()[1], c.rows);
    }
    hp->window.listDrawings.clear();
    Key(kFileMenuCode, kAlt, {kEscape});
    ASSERT_FALSE(Menus().empty());
    EXPECT_EQ(Menus()[0], fileMenu);
}

TEST_F(BuilderMenuScriptTest, RowsShowTheCurrentSettings) {
    Input.CellMoveMode = true;
    Key('U', kAlt, Then(Row(3), {kEscape, kEscape}));
    EXPECT_EQ(Menus()[1][3], "Toggle Move-by-cell mode. Alt-F12 On");
    EXPECT_EQ(Menus()[1][4], "Speak Region Names in Move-By-Cell mode. Alt-Ctrl-F12 Off");

    hp->window.listDrawings.clear();
    Key(kEnter);  // trace on, at level 2
    World.TracedMonster = 4;
    Key('U', kAlt, Then(Row(7), {kEscape, kEscape}));
    EXPECT_EQ(Menus()[1][1], "Toggle the recording of  trigger execution info. Alt-Enter Level 2");
    EXPECT_EQ(Menus()[1][3],
              "Toggle the tracking and recording of a monster's movement. Alt-Z Monster 4");

    hp->window.listDrawings.clear();
    Shell.Game.MonstersActive = false;
    Input.WalkThroughWalls = true;
    Key('U', kAlt, Then(Row(9), {kEscape, kEscape}));
    EXPECT_EQ(Menus()[1][1], "Silence the monsters. Alt-F5 OFF");
    EXPECT_EQ(Menus()[1][2], "Toggle Walk Through Wall ability. Alt-F10 on");
}

TEST_F(BuilderMenuScriptTest, TheSpeechSettingsMenuSetsTheSpeechType) {
    struct Case {
        std::optional<std::string> answer;
        int32_t mode;
        const char* nextRow;  // the first row at the next opening
    };
    const Case cases[] = {
        {"3", 3, "Select Speech Type MS SAPI"},
        {"4", 4, "Select Speech Type Screen Reader"},
        {"7", 7, "Select Speech Type "},
        {"abc", 0, "Select Speech Type None"},
        {std::nullopt, 0, "Select Speech Type None"},
        {"1", 1, "Select Speech Type Screen Reader"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.value_or("(cancelled)"));
        hp->window.listDrawings.clear();
        Answer(c.answer);
        Key('U', kAlt, Then(Row(8), Row(1)));
        EXPECT_EQ(hp->window.inputBoxes.back().prompt,
                  "Enter 0 for none, 1 for Screen Reader, and 3 for MS Sapi: ");
        EXPECT_EQ(hp->window.inputBoxes.back().defaultText, "0");
        EXPECT_EQ(Audio.SpeechMode, c.mode);
        EXPECT_EQ(Audio.TTSPrimaryMode, c.mode);
        EXPECT_FALSE(Input.ListOpen);  // the key ended with the row
        Key('U', kAlt, Then(Row(8), {kEscape, kEscape}));
        ASSERT_EQ(Menus().size(), 5u);  // main, speech, main, speech, main
        EXPECT_EQ(Menus()[3][0], c.nextRow);
        EXPECT_EQ(Menus()[4], kMainMenu);
    }
    // "Save Options" writes the user options.
    static int saves;  // a plain function takes no capture; counted from this run on
    saves = 0;
    Up.SaveUserOptions = [] { ++saves; };
    Key('U', kAlt, Then(Row(8), Row(5)));
    EXPECT_EQ(saves, 1);
}

TEST_F(BuilderMenuScriptTest, TraceKeysSwitchAndShowDebugDat) {
    WriteAll(UserFile("debug.dat"), "an old trace\r\n");
    Key(kEnter);
    EXPECT_EQ(LastSpoken(), "Debug on. Level 2");
    EXPECT_EQ(Triggers.DebugLevel, 2);
    EXPECT_EQ(ReadAll(UserFile("debug.dat")), "");  // a new trace starts empty
    TraceLine("one");
    // Showing keeps the recording, which goes on behind what the editor shows.
    Key(kEnter, kAlt + kCtrl + kShift);
    EXPECT_EQ(hp->programs.started, (std::vector<Argv>{{"xdg-open", UserFile("debug.dat")}}));
    EXPECT_EQ(Triggers.DebugLevel, 2);
    TraceLine("two");
    EXPECT_EQ(ReadAll(UserFile("debug.dat")), "one\r\ntwo\r\n");
    Key(kEnter, kAlt + kShift);
    EXPECT_EQ(LastSpoken(), "debug off.");
    EXPECT_EQ(Triggers.DebugLevel, 0);
    Key(kEnter, kAlt + kCtrl);  // off: only the editor on the last trace
    EXPECT_EQ(hp->programs.started.size(), 2u);
    EXPECT_EQ(ReadAll(UserFile("debug.dat")), "one\r\ntwo\r\n");

    // A trace file that cannot be made says so instead of claiming the trace is on.
    Shell.Folders.UserFolder = root + "missing/";
    hp->speech.spoken.clear();
    Key(kEnter);
    EXPECT_EQ(Triggers.DebugLevel, 0);
    EXPECT_TRUE(Spoken().empty());
    EXPECT_EQ(LastBox(), "Cannot open " + UserFile("debug.dat") + ".");
    Shell.Folders.UserFolder = root + "user/";
}

// Every editor the builder starts for the designer reports a start that failed, as the
// documentation key does: in the error log, with the error sound.
TEST_F(BuilderMenuScriptTest, AnEditorThatCannotStartIsReported) {
    hp->programs.canStart = false;
    struct Case {
        const char* what;
        int code, shift;
        std::vector<int> listKeys;
        std::optional<std::string> answer;
        std::string file;
    };
    const Case cases[] = {
        {"trace file", kEnter, kAlt + kCtrl, {}, std::nullopt, "debug.dat"},
        {"region map", 802, kAlt, {kEnter}, std::nullopt, "RegionMap.txt"},
        {"path map", 814, kAlt, {}, "2", "PathMap2.txt"},
        {"level script", kF7, kAlt, {}, std::nullopt, "script3.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Shell.ErrorFlag = false;
        if (c.answer) Answer(c.answer);
        Key(c.code, c.shift, c.listKeys);
        EXPECT_TRUE(Shell.ErrorFlag);
        EXPECT_NE(ReadAll(UserFile("error.log")).find("File not found: " + UserFile(c.file)),
                  std::string::npos);
        EXPECT_EQ(LastSpoken().find("started"), std::string::npos) << LastSpoken();
        DeleteFile(UserFile("error.log"));
    }
}

TEST_F(BuilderMenuScriptTest, AltDChoosesTheTraceLevel) {
    struct Case {
        std::vector<int> answers;
        int32_t level;
    };
    const Case cases[] = {
        {{kIdYes}, 3},    {{kIdNo, kIdYes}, 2},    {{kIdNo, kIdNo}, 1},
        {{kIdCancel}, 5}, {{kIdNo, kIdCancel}, 5},
    };
    for (const Case& c : cases) {
        Shell.Startup.DefaultDebugLevel = 5;
        for (int a : c.answers) hp->window.AnswerNextBox(a);
        Key('D');
        EXPECT_EQ(Shell.Startup.DefaultDebugLevel, c.level);
        EXPECT_EQ(hp->window.boxes.back().title, "Debug Level");
    }
}

TEST_F(BuilderMenuScriptTest, AltF8CompilesTheScriptAndAltF11RunsATriggerByName) {
    InitScriptTables();
    Input.LevelBuildingMode = true;
    WriteAll(UserFile("Script3.txt"),
             "Start:\r\nDEFINE COUNT AS VAR20\r\nCOUNT = 4\r\nEXIT\r\n"
             "Other:\r\nDEFINE MORE AS VAR21\r\nMORE = 9\r\nEXIT\r\nENDSCRIPT\r\n");
    Key(kF8);
    ASSERT_EQ(LastBox().rfind("Script loaded successfully.", 0), 0u) << LastBox();
    ASSERT_GE(Data.TriggerCount, 2);
    EXPECT_EQ(Data.TriggerTable[1].TriggerName, "Start");

    // In play the level's labels carry its number, as a load for play writes them.
    Input.LevelBuildingMode = false;
    for (int32_t i = 1; i <= Data.TriggerCount; ++i)
        if (!Data.TriggerTable[i].TriggerName.empty())
            Data.TriggerTable[i].TriggerName = " 3 " + Data.TriggerTable[i].TriggerName;
    Answer("other");
    Key(kF11);
    EXPECT_EQ(hp->window.inputBoxes.back().prompt, "Enter Trigger Name");
    EXPECT_EQ(hp->window.inputBoxes.back().title, "Trigger Name");
    EXPECT_EQ(Triggers.ScriptVariables[21].Number, 9.0);
    EXPECT_EQ(Triggers.ScriptVariables[20].Number, 0.0);

    // In the builder the table just compiled holds the labels as the script wrote them,
    // and the trigger is found (the interpreter itself stands still while building).
    Input.LevelBuildingMode = true;
    Key(kF8);
    const std::size_t compiled = hp->window.boxes.size();
    Answer("start");
    Key(kF11);
    EXPECT_EQ(hp->window.boxes.size(), compiled);

    const std::size_t boxes = hp->window.boxes.size();
    Answer("nowhere");
    Key(kF11);
    ASSERT_EQ(hp->window.boxes.size(), boxes + 1);
    EXPECT_EQ(LastBox(), "Trigger not found!");
    EXPECT_EQ(hp->window.boxes.back().title, "Error ");
}

TEST_F(BuilderMenuScriptTest, AltF7OpensTheScriptThatAltF8Compiles) {
    WriteAll(UserFile("SCRIPT3.TXT"), "ENDSCRIPT\r\n");
    setenv("EDITOR", "nano -w", 1);
    Key(kF7);
    unsetenv("EDITOR");
    EXPECT_EQ(hp->programs.started, (std::vector<Argv>{{"nano", "-w", UserFile("SCRIPT3.TXT")}}));
    EXPECT_EQ(LastSpoken(), "Editor started with SCRIPT3.TXT.");
    // Outside the builder Alt+F8 refuses and leaves the table alone.
    Data.TriggerCount = 2;
    Key(kF8);
    EXPECT_EQ(LastBox(), "You must be in Level Building mode to perform this function");
    EXPECT_EQ(Data.TriggerCount, 2);
}

TEST_F(BuilderMenuScriptTest, AltF7OnANewLevelCreatesItsScriptEmpty) {
    Key(kF7);
    EXPECT_TRUE(FileExists(UserFile("Script3.txt")));
    EXPECT_EQ(ReadAll(UserFile("Script3.txt")), "");
    EXPECT_EQ(hp->programs.started, (std::vector<Argv>{{"xdg-open", UserFile("script3.txt")}}));
    // A script that is there is opened as it is.
    WriteAll(UserFile("Script3.txt"), "ENDSCRIPT\r\n");
    Key(kF7);
    EXPECT_EQ(ReadAll(UserFile("Script3.txt")), "ENDSCRIPT\r\n");
}

TEST_F(BuilderMenuScriptTest, AltTListsTheArmedTimersInTheEditor) {
    ResizeTriggerTable(2);
    Data.TriggerCount = 2;
    Data.TriggerTable[2].TriggerName = "LATER";
    Shell.Time.GameClock = 5.0f;
    Triggers.EventTimers[3] = {.DueTime = 15.5f, .Trigger = 2, .SourceKind = kSourcePlayer};
    Triggers.EventTimers[7] = {.DueTime = 65.0f, .Trigger = 2, .SourceKind = kSourceNone};
    Key('T');
    EXPECT_EQ(ReadAll(UserFile("DebugTimers.txt")),
              "#3  Seconds=10  LATER Triggered by Player\r\n"
              "#7  Seconds=60  LATER Stand Alone Trigger\r\n");
    EXPECT_EQ(hp->programs.started, (std::vector<Argv>{{"xdg-open", UserFile("DebugTimers.txt")}}));
}

TEST_F(BuilderMenuScriptTest, AltZTracksAMonsterThroughTheClipboard) {
    ResizeMonsterTable(2);
    Data.MonsterCount = 2;
    Data.MonsterTable[1].HitPoints = 5;
    Data.MonsterTable[2].HitPoints = 0;
    hp->window.clipboard = "old text";
    struct Case {
        const char* answer;
        const char* box;  // "" none
    };
    const Case refused[] = {
        {"0", "Invalid monster number."},
        {"3", "Invalid monster number."},
        {"2", "Monster is dead or unused."},
        {"abc", ""},
        {"", ""},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.answer);
        hp->window.boxes.clear();
        Answer(c.answer);
        Key('Z');
        EXPECT_EQ(LastBox(), c.box);
        EXPECT_EQ(World.TracedMonster, 0);
        EXPECT_EQ(hp->window.clipboard, "old text");
    }
    Answer("1");
    Key('Z');
    EXPECT_EQ(World.TracedMonster, 1);
    EXPECT_EQ(hp->window.clipboard, "");
    EXPECT_EQ(LastSpoken(), "now tracking monster 1 to clipboard.");
    hp->window.clipboard = "\r\n2.5, 3.5,90";  // what the monster moves leave
    Key('Z');
    EXPECT_EQ(LastBox(),
              "Monster tracking for monster  1 is turned off. Trail is saved in clipboard.");
    EXPECT_EQ(World.TracedMonster, 0);
    EXPECT_EQ(hp->window.clipboard, "\r\n2.5, 3.5,90");
}

}  // namespace
}  // namespace vorrik
