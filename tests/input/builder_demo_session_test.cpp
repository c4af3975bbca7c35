// A designer's whole session in the demo's configuration (the packed game with its game
// code, in designer mode), on the headless backend: the program starts, a game starts from
// the title menu, and every builder command is a key that the window hands to the key
// handler while the game loop runs, the prompts answered as the designer types. A new
// level is made by keys alone, saved, left, reopened and found identical; then it is
// packed into the game with vorrik_pack and played from the title menu.
#include <string>
#include <vector>

#include "engine/base/text.h"
#include "engine/data/data_state.h"
#include "engine/data/level_map.h"
#include "engine/data/table_ops.h"
#include "engine/input/input_state.h"
#include "engine/platform/files.h"
#include "engine/platform/program_output.h"
#include "engine/shell/engine_settings.h"
#include "engine/shell/shell_state.h"
#include "engine/start/engine_state.h"
#include "engine/start/game_flow.h"
#include "engine/start/game_loop.h"
#include "engine/start/level_save.h"
#include "engine/start/startup.h"
#include "engine/world/world_state.h"
#include "start/demo_fixture.h"

namespace vorrik {
namespace {

using platform::kIdNo;
using platform::kIdYes;

constexpr int kCtrl = 2, kAlt = 4;
constexpr int kEnter = 13, kUp = 38, kRight = 39, kDown = 40, kF7 = 118, kF8 = 119, kF12 = 123;

// The rows of the region chooser after the demo's level 1: Restricted Area, its five
// regions (Entrance tunnel, Alcove, Great hall, Rat den, Stairway), the exclusion area,
// Wall and Clear All.
constexpr int kAlcoveRow = 3, kWallRow = 8;

class BuilderDemoSessionTest : public testing::DemoFolderTest {
  protected:
    // The program in `folder` starts and a game starts on Easy from the title menu.
    void StartGame(const std::string& folder) {
        ASSERT_NO_THROW(RunStartup({folder, ""})) << Boxes();
        hp->window.PressAt(hp->clock.now + 3, '1');
        ASSERT_NO_THROW(TitleMenu());
        ASSERT_NO_THROW(LevelStart()) << Boxes();
    }
    // The designer presses a key (the list keys of the menus it opens follow it) and the
    // game loop runs until all of them were handled.
    void Press(int code, int shift = kAlt, std::vector<int> listKeys = {}) {
        double t = hp->clock.now + 0.05;
        hp->window.PressAt(t, code, shift);
        for (int k : listKeys) hp->window.PressAt(t += 0.05, k);
        while (hp->clock.now < t + 0.1) ASSERT_EQ(GameLoopTurn(), LoopExit::Stay) << Boxes();
    }
    static std::vector<int> Row(int n, std::vector<int> then = {}) {
        std::vector<int> keys(static_cast<std::size_t>(n - 1), kDown);
        keys.push_back(kEnter);
        keys.insert(keys.end(), then.begin(), then.end());
        return keys;
    }
    void Type(std::initializer_list<const char*> answers) {
        for (const char* a : answers) hp->window.AnswerNextInput(std::string(a));
    }
    void Button(int id) { hp->window.AnswerNextBox(id); }
    std::string Spoken() const {
        std::string all;
        for (const auto& s : hp->speech.spoken) all += s.text + "\n";
        return all;
    }
    std::string LastBox() const {
        return hp->window.boxes.empty() ? "" : hp->window.boxes.back().text;
    }
    std::string UserFile(const std::string& name) const { return Shell.Folders.UserFolder + name; }

    // What the level in hand is made of.
    struct Level {
        std::vector<int32_t> map, paths;
        float startX = 0, startY = 0, startFacing = 0;
        std::vector<TriggerRecord> rows;
        bool operator==(const Level&) const = default;
    };
    static Level InHand() {
        Level l;
        for (long r = 0; r <= Data.LevelMap.Rows(); ++r)
            for (long c = 0; c <= Data.LevelMap.Columns(); ++c) {
                l.map.push_back(Data.LevelMap(c, r));
                l.paths.push_back(Data.PathGrid(c, r));
            }
        l.startX = Data.StartX;
        l.startY = Data.StartY;
        l.startFacing = Data.StartFacing;
        for (int32_t i = 1; i <= Data.TriggerCount; ++i) {
            TriggerRecord t = Data.TriggerTable[i];
            t.TriggerOwnerIndex = 0;  // run-time state, not the level's
            t.TriggerLine.clear();    // the source line, kept in the file only while tracing
            l.rows.push_back(t);
        }
        return l;
    }
    // Alt+U, Region Setup, "Draw region map", the Alcove: the picture the editor shows.
    std::string AlcovePicture() {
        Press('U', kAlt, Row(4, Row(6, Row(kAlcoveRow))));
        return ReadAll(UserFile("RegionMap.txt"));
    }
};

TEST_F(BuilderDemoSessionTest, ANewLevelMadeByKeysIsSavedReopenedPackedAndPlayed) {
    Settings.DeveloperMode = true;
    StartGame(program);
    ASSERT_EQ(Shell.Game.CurrentLevel, 1);
    ASSERT_TRUE(Shell.Game.GamePlayOn);

    // Alt+C: level 1 anew, 12 columns by 10 rows with the walls removed, the start in
    // cell (4, 3).
    Type({"1", "12", "10", "3.5", "2.5"});
    Button(kIdYes);
    Press('C');
    ASSERT_TRUE(Input.LevelBuildingMode) << Boxes();
    EXPECT_EQ(LastBox(), "Entering Level Building mode.");
    World.DirectionFacing = 0;  // facing east, as the demo's level 1 started

    // Walls: one ahead (east, cell (5, 3)), and a wall line typed as a rectangle from
    // (2, 6) to (11, 6), which closes off the rows above it.
    Press('V');
    Type({"2,6", "11,6"});
    Press('R', kAlt, Row(kWallRow));
    EXPECT_EQ(LastBox(), " 10 cells have had their status changed or set.");
    // A typed region rectangle: the Alcove from (8, 3) to (10, 4).
    Type({"8,3", "10,4"});
    Press('R', kAlt, Row(kAlcoveRow));
    EXPECT_EQ(LastBox(), " 6 cells have had their status changed or set.");
    // The enclosed area above the wall line, restricted.
    Type({"3.5", "7.5"});
    Press('J');
    Press('A', kAlt, Row(1));
    EXPECT_EQ(LastBox(), "Done.");
    // Monster path 1, walked cell by cell: east, east, north, from (4, 8).
    Type({"1"});
    Press('U', kAlt, Row(5, Row(1)));
    ASSERT_EQ(World.PathLayer, 1);
    Press(kF12);
    Press(kRight, 0);
    Press(kRight, 0);
    Press(kUp, 0);
    Press('U', kAlt, Row(5, Row(2)));
    EXPECT_EQ(World.PathLayer, 0);
    Press(kF12);

    // The script: Alt+F7 opens it in the editor (a new level's script is created empty),
    // the designer writes it there, and Alt+F8 compiles it.
    Press(kF7);
    ASSERT_TRUE(FileExists(UserFile("Script1.txt")));
    ASSERT_FALSE(hp->programs.started.empty());
    EXPECT_EQ(hp->programs.started.back().back(), ResolvePath(UserFile("Script1.txt")));
    WriteAll(UserFile("Script1.txt"),
             "Start:\r\nPLAYSOUND \"fanfare.wav\"\r\nEXIT\r\n"
             "Ring:\r\nCALC POINTS + 5\r\nGOTO Start\r\nENDSCRIPT\r\n");
    Press(kF8);
    ASSERT_EQ(LastBox().rfind("Script loaded successfully.", 0), 0u) << Boxes();
    ASSERT_GE(Data.TriggerCount, 2);

    Press('S');
    ASSERT_TRUE(FileExists(UserFile("Level1.dm")));
    const std::string savedFile = ReadAll(UserFile("Level1.dm"));
    const Level built = InHand();
    const std::string picture = AlcovePicture();
    EXPECT_NE(picture.find(" 4*      RRR * \r\n"), std::string::npos) << picture;

    // A level with no file is refused, and level 1 stays in hand in the builder.
    Button(kIdNo);
    Type({"7"});
    Press('L');
    EXPECT_EQ(LastBox(), "Level file not found: " + program + "ECHOlevel7.dm" +
                             ". The level in hand stays as it is.");
    EXPECT_TRUE(Input.LevelBuildingMode);
    EXPECT_EQ(Shell.Game.CurrentLevel, 1);
    EXPECT_EQ(InHand(), built);

    // Leave without saving again: the level is played from the builder's save.
    Button(kIdNo);
    Press('E');
    EXPECT_FALSE(Input.LevelBuildingMode);
    EXPECT_NE(Spoken().find("Opened your saved Level1.dm."), std::string::npos) << Spoken();
    EXPECT_FLOAT_EQ(World.PlayerX, 3.5f);
    EXPECT_FLOAT_EQ(World.PlayerY, 2.5f);

    // Reopened with Alt+L: the same map words, path grid, region picture, start and rows;
    // saved again, the same file.
    Type({"1"});
    Press('L');
    ASSERT_TRUE(Input.LevelBuildingMode);
    EXPECT_TRUE(InHand() == built);
    EXPECT_EQ(Data.MapWidth, 12);
    EXPECT_EQ(Data.MapHeight, 10);
    EXPECT_EQ(AlcovePicture(), picture);
    Press('S');
    EXPECT_EQ(ReadAll(UserFile("Level1.dm")), savedFile);

    // Packed into the game in place of the demo's level 1, from the demo's sources.
    const std::string sources = root + "sources/";
    const std::string packed = root + "Packed Caverns/";
    MakeFolders(sources);
    const std::string demo = std::string(VORRIK_SOURCE_DIR) + "/games/demo/";
    for (const std::string& name : ListFolder(demo))
        if (!EqualsNoCase(name, "level1.txt") && !FolderExists(demo + name))
            WriteAll(sources + name, ReadAll(demo + name));
    WriteAll(sources + "Level1.dm", savedFile);
    std::string output;
    ASSERT_TRUE(platform::RunProgramForFirstLine(
        {std::string(VORRIK_BINARY_DIR) + "/vorrik_pack", sources, packed}, 60, output))
        << output;
    ASSERT_TRUE(FileExists(packed + "ECHOlevel1.dm")) << output;

    // Played from the title menu, outside designer mode: the player stands at the typed
    // start, the level is the one built, and walking east meets the new wall.
    ResetEngineState();
    hp = &platform::UseHeadless();
    StartGame(packed);
    ASSERT_EQ(Shell.Game.CurrentLevel, 1);
    EXPECT_FLOAT_EQ(World.PlayerX, 3.5f);
    EXPECT_FLOAT_EQ(World.PlayerY, 2.5f);
    EXPECT_EQ(Data.LevelMap(5, 3) & kWallBit, kWallBit);
    EXPECT_EQ(Data.LevelMap(9, 4) & kWallBit, 0);
    EXPECT_EQ(Data.TriggerCount, static_cast<int32_t>(built.rows.size()));
    EXPECT_EQ(Data.TriggerTable[1].TriggerName, " 1 Start");
    // The first walk stops a step before the wall; walking on bumps into it.
    const double start = hp->clock.now;
    hp->window.PressAt(start + 0.1, kUp);
    hp->window.PressAt(start + 1.5, kUp);
    while (hp->clock.now < start + 3) ASSERT_EQ(GameLoopTurn(), LoopExit::Stay);
    EXPECT_FLOAT_EQ(World.PlayerX, 3.5f) << "the wall east of the start";
    int bumps = 0;
    for (const auto& c : hp->sound.calls)
        if (c.op == "play" && LCase(c.name).find("wallbump.wav") != std::string::npos) ++bumps;
    EXPECT_EQ(bumps, 1);
}

TEST_F(BuilderDemoSessionTest, TheDesignersNextStartBuildsOnTheTemplateAsSaved) {
    Settings.DeveloperMode = true;
    ASSERT_NO_THROW(RunStartup({program, ""})) << Boxes();
    // The repository set-up keeps a template monster: the template level is saved.
    Shell.Game.CurrentLevel = 0;
    ResizeMonsterTable(1);
    Data.MonsterCount = 1;
    Data.MonsterTable[1] = {
        {.PositionX = 0.5f, .PositionY = 0.5f, .Name = "Ghoul", .HitPoints = 9}};
    ASSERT_TRUE(SaveLevel(0, 0));
    const std::string saved = ReadAll(UserFile("Level0.dm"));

    ResetEngineState();
    hp = &platform::UseHeadless();
    Settings.DeveloperMode = true;
    ASSERT_NO_THROW(RunStartup({program, ""})) << Boxes();
    EXPECT_EQ(ReadAll(UserFile("Level0.dm")), saved);
    ASSERT_EQ(Data.MonsterTemplateCount, 1);
    EXPECT_EQ(Data.MonsterRepository[1].Name, "Ghoul");
    EXPECT_FALSE(Input.LevelBuildingMode);
}

}  // namespace
}  // namespace vorrik
