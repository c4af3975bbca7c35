// Builder sessions on the headless backend: the designer's keys go through the key
// handler, the prompts and boxes are answered as a designer would answer them.
#include <string>
#include <vector>

#include "engine/audio/audio_state.h"
#include "engine/audio/speech.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/data/level_load.h"
#include "engine/data/save_slots.h"
#include "engine/data/scrambler.h"
#include "engine/data/table_ops.h"
#include "engine/input/input_state.h"
#include "engine/input/key_dispatch.h"
#include "engine/platform/platform.h"
#include "engine/shell/engine_settings.h"
#include "engine/shell/shell_state.h"
#include "engine/world/map_cells.h"
#include "engine/world/world_state.h"
#include "engine_test.h"
#include "file_size_limit.h"
#include "read_only_folder.h"

namespace vorrik {
namespace {

using platform::kIdCancel;
using platform::kIdNo;
using platform::kIdOk;
using platform::kIdYes;

constexpr int kShift = 1, kCtrl = 2, kAlt = 4;
constexpr int kHome = 36, kEnd = 35, kPageUp = 33, kPageDown = 34, kUp = 38, kRight = 39,
              kF10 = 121, kF12 = 123;

class BuilderSessionTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        StartDesignerSession();
        Shell.Game.GamePlayOn = true;
        TTSSetup(1, false);  // speech through the screen reader, recorded
    }
    void Key(int code, int shift = kAlt) {
        lastCode = code;
        int s = shift;
        Form_KeyDown(lastCode, s);
    }
    void Answer(const std::string& text) { hp->window.AnswerNextInput(text); }
    void Button(int id) { hp->window.AnswerNextBox(id); }
    // Alt+C: a level with the walls removed, the player at (x, y).
    void NewLevel(int level, int columns, int rows, const std::string& x = "2.5",
                  const std::string& y = "2.5") {
        for (const std::string& a :
             {std::to_string(level), std::to_string(columns), std::to_string(rows), x, y})
            Answer(a);
        Button(kIdYes);  // all walls removed
        Key('C');
    }
    std::vector<int32_t> MapWords() const {
        std::vector<int32_t> words;
        for (long r = 0; r <= Data.LevelMap.Rows(); ++r)
            for (long c = 0; c <= Data.LevelMap.Columns(); ++c)
                words.push_back(Data.LevelMap(c, r));
        return words;
    }
    std::vector<std::string> Spoken() const {
        std::vector<std::string> texts;
        for (const auto& s : hp->speech.spoken) texts.push_back(s.text);
        return texts;
    }
    std::string LastBox() const {
        return hp->window.boxes.empty() ? "" : hp->window.boxes.back().text;
    }
    void TearDown() override {
        // A command that failed on the way would have left its error here.
        EXPECT_FALSE(FileExists(Shell.Folders.UserFolder + "error.log"));
        EngineTest::TearDown();
    }
    int lastCode = 0;
};

TEST_F(BuilderSessionTest, ALevelBuiltSavedLeftAndReopenedKeepsItsMapByteForByte) {
    NewLevel(5, 10, 8, "2.5", "3.5");
    ASSERT_TRUE(Input.LevelBuildingMode);
    EXPECT_EQ(Shell.Game.CurrentLevel, 5);
    EXPECT_EQ(LastBox(), "Entering Level Building mode.");
    // Walls only on the outer ring, and an open start cell.
    for (long c = 1; c <= 10; ++c)
        for (long r = 1; r <= 8; ++r)
            EXPECT_EQ(Data.LevelMap(c, r) & kWallBit,
                      (c == 1 || c == 10 || r == 1 || r == 8) ? 1 : 0)
                << c << "," << r;

    // The cursor: a row north, then a cell east in move-by-cell mode.
    Key('I');
    EXPECT_FLOAT_EQ(World.PlayerY, 4.5f);
    Key(kF12);
    EXPECT_TRUE(Input.CellMoveMode);
    Key(kRight, 0);
    EXPECT_FLOAT_EQ(World.PlayerX, 3.5f);
    EXPECT_EQ(Data.LevelMap(3, 5) & kVisitedBit, kVisitedBit);  // the cell left

    // Walls: one ahead (facing north), one in the own cell, then blasted away again.
    Key('V');
    EXPECT_EQ(Data.LevelMap(4, 6) & kWallBit, kWallBit);
    Key('V', kAlt + kCtrl);
    EXPECT_EQ(Data.LevelMap(4, 5) & kWallBit, kWallBit);
    Key('B', kAlt + kCtrl);
    EXPECT_EQ(Data.LevelMap(4, 5) & kWallBit, 0);
    World.DirectionFacing = 0;
    Key('V');  // east of (4, 5)
    EXPECT_EQ(Data.LevelMap(5, 5) & kWallBit, kWallBit);
    Key(kUp, 0);  // into the wall cell (4, 6): a cell move enters walls
    EXPECT_FLOAT_EQ(World.PlayerY, 5.5f);
    Key('V');  // east of (4, 6), and blasted away again; the open (6, 6) beyond makes it ask
    Key('B');
    EXPECT_EQ(hp->window.boxes.back().title, "Blow up.");
    EXPECT_EQ(Data.LevelMap(5, 6) & kWallBit, 0);

    Key('S');
    EXPECT_TRUE(FileExists(Shell.Folders.UserFolder + "Level5.dm"));
    const std::vector<int32_t> built = MapWords();

    Button(kIdNo);  // leave without saving again
    Key('E');
    EXPECT_FALSE(Input.LevelBuildingMode);
    Data.LevelMap.Allocate(1, 1);

    Answer("5");
    Key('L');
    EXPECT_TRUE(Input.LevelBuildingMode);
    EXPECT_EQ(MapWords(), built);
}

TEST_F(BuilderSessionTest, OutsideDesignerModeAltKeysOnlyBeep) {
    Settings.DeveloperMode = false;
    Shell.Game.GamePlayOn = true;
    for (int code : {int('S'), int('C'), int('X'), kF10, 801, 377}) {
        Key(code);
        EXPECT_EQ(lastCode, 0) << code;
    }
    EXPECT_EQ(hp->window.beeps, 6);
    EXPECT_TRUE(hp->window.boxes.empty());
    EXPECT_TRUE(hp->window.inputBoxes.empty());
    // A code above 255 without Alt is no builder command.
    Key(801, 0);
    EXPECT_EQ(hp->window.beeps, 6);
}

TEST_F(BuilderSessionTest, TheBlastWallsCheatBlastsInPlayBeforeAnyOtherCommand) {
    NewLevel(5, 6, 6);
    Data.LevelMap(3, 4) = kWallBit;
    Input.LevelBuildingMode = false;
    Settings.DeveloperMode = false;
    Input.BlastWallsCheat = -1;
    World.DirectionFacing = 90;
    Key('B', kAlt + kCtrl);  // the cheat takes Ctrl+Alt+B too
    EXPECT_EQ(Data.LevelMap(3, 4) & kWallBit, 0);
    EXPECT_EQ(hp->window.beeps, 0);
    EXPECT_FALSE(World.SingleStepPending);  // the builder's own Alt+B did not run
}

TEST_F(BuilderSessionTest, ANewLevelRefusesBadSizesAndKeepsTheLevelInHand) {
    Shell.Game.CurrentLevel = 3;
    for (const char* columns : {"201", "1"}) {
        SCOPED_TRACE(columns);
        Answer("9");
        Answer(columns);
        Answer("8");
        Key('C');
        EXPECT_EQ(Shell.Game.CurrentLevel, 3);
        EXPECT_FALSE(Input.LevelBuildingMode);
        EXPECT_TRUE(Data.LevelMap.Empty());
    }
    EXPECT_EQ(hp->window.boxes[0].text, "Maximum columns and rows is 200 and  200.");
    EXPECT_EQ(hp->window.boxes[1].text, "Minimum columns and rows is 2.");
    // Rows of 0 (an empty answer) are refused the same way: no endless position prompt.
    Answer("9");
    Answer("5");
    Answer("");
    Key('C');
    EXPECT_EQ(Shell.Game.CurrentLevel, 3);
    EXPECT_EQ(hp->window.inputBoxes.size(), 9u);
}

TEST_F(BuilderSessionTest, AStartPositionOnTheRingIsAskedAgain) {
    for (const char* a : {"5", "10", "8", "0", "3", "10", "3", "4.5", "2.5"}) Answer(a);
    Button(kIdNo);  // keep the map full of walls
    Key('C');
    EXPECT_EQ(hp->window.boxes.size(), 4u);  // question, two refusals, entering
    EXPECT_EQ(hp->window.boxes[1].text,
              "Starting position must be 1 through maximum rows or columns minus one.");
    EXPECT_FLOAT_EQ(World.PlayerX, 4.5f);
    EXPECT_EQ(Data.LevelMap(5, 3), 0);
    EXPECT_EQ(Data.LevelMap(5, 4), kWallBit);
}

TEST_F(BuilderSessionTest, CursorKeysStopAtTheMapEdges) {
    NewLevel(5, 6, 5, "2.5", "1.5");
    Key(kPageUp);
    EXPECT_FLOAT_EQ(World.PlayerY, 4.5f);
    Key('I');
    EXPECT_FLOAT_EQ(World.PlayerY, 4.5f);
    Key(kPageDown);
    Key('K');
    EXPECT_FLOAT_EQ(World.PlayerY, 0.5f);
    Key(kEnd);
    EXPECT_FLOAT_EQ(World.PlayerX, 5.5f);
    Key(kHome);
    EXPECT_FLOAT_EQ(World.PlayerX, 0.5f);
    EXPECT_EQ(Spoken().back(), "1");

    // Alt+J takes positions on the map as typed; an empty Y keeps the new X.
    Answer("6");
    Key('J');
    EXPECT_FLOAT_EQ(World.PlayerX, 6);
    EXPECT_EQ(lastCode, 'J');  // the handler ended at once
    Answer("2.5");
    Answer("0.2");
    Key('J');
    EXPECT_EQ(Spoken(), (std::vector<std::string>{"3", "5", "3", "1", "6", "1", "1", "1",
                                                  "You are in a walled cell.", "3", "1"}));
}

TEST_F(BuilderSessionTest, MoveByCellSpeaksTheCellAndStopsOnlyAtTheEdge) {
    NewLevel(5, 6, 6, "1.5", "1.5");
    Data.RegionTable[2] = {.RegionBit = 32, .RegionName = "Cave"};
    Data.RegionTable[3] = {.RegionBit = 64, .RegionName = "Hall"};
    Data.LevelMap(2, 3) = 32 | 64 | kRestrictedBit;
    Key(kF12);
    EXPECT_FLOAT_EQ(World.DirectionFacing, 90);
    hp->speech.spoken.clear();

    Input.SpokenRegionTypes = -1;
    Key(kUp, kShift);  // Shift+Up is a step, not a walk
    EXPECT_EQ(Spoken(), (std::vector<std::string>{" Restricted Placement Cave Hall", "2", "3"}));
    hp->speech.spoken.clear();

    Input.SpokenRegionTypes = 0;
    Key('J', 0);  // west, into the ring's wall
    EXPECT_FLOAT_EQ(World.PlayerX, 0.5f);
    EXPECT_EQ(Spoken(), (std::vector<std::string>{"1", "3", "In wall."}));
    hp->speech.spoken.clear();

    Key('J', 0);  // off the map: nothing moves, nothing is said
    EXPECT_FLOAT_EQ(World.PlayerX, 0.5f);
    EXPECT_TRUE(Spoken().empty());

    Key(kF12);
    EXPECT_FALSE(Input.CellMoveMode);
    EXPECT_EQ(Spoken().back(), "cell move mode off.");
}

TEST_F(BuilderSessionTest, TheCellStatusListsTypesObjectsAndLiveMonsters) {
    NewLevel(5, 6, 6, "2.5", "2.5");
    Data.RegionTable[3] = {.RegionBit = 32, .RegionName = "Cave"};
    Data.RegionTable[4] = {.RegionBit = 32, .RegionName = "Not Used"};
    Key('Q');
    EXPECT_EQ(LastBox(), "Nothing set");
    EXPECT_EQ(hp->window.boxes.back().title, "Cell Status.");

    Data.LevelMap(3, 3) = kRestrictedBit | 32;
    ResizeObjectTable(5);
    Data.ObjectCount = 5;
    Data.ObjectTable[5] = {{.PositionX = 2.1f, .PositionY = 2.9f, .Name = "Key", .ObjectType = 1}};
    Data.ObjectTable[4] = {{.PositionX = 2.5f, .PositionY = 2.5f, .Name = "Gone", .ObjectType = 0}};
    ResizeMonsterTable(1);
    Data.MonsterCount = 1;
    Data.MonsterTable[1] = {{.PositionX = 2.5f, .PositionY = 2.5f, .Name = "Dead", .HitPoints = 0}};
    Key('Q');
    EXPECT_EQ(LastBox(), " Restricted Placement Cave.\r\nObject 5 Key.\r\n");

    // A cursor outside the map (on its east edge, cell 7) is refused rather than read
    // past the map.
    Answer("6");
    Answer("2");
    Key('J');
    const std::size_t boxes = hp->window.boxes.size();
    for (int code : {int('Q'), int('B'), int('V')}) Key(code, code == 'Q' ? kAlt : kAlt + kCtrl);
    Key(' ', 0);
    EXPECT_EQ(hp->window.boxes.size(), boxes);
    EXPECT_EQ(hp->window.beeps, 4);
}

TEST_F(BuilderSessionTest, OwnCellWallKeysTellWhatTheyFind) {
    NewLevel(5, 6, 6, "2.5", "2.5");
    Key('B', kAlt + kCtrl);
    EXPECT_EQ(Spoken().back(), "No wall to remove.");
    Key('V', kAlt + kCtrl);
    EXPECT_EQ(Spoken().back(), "Wall added.");
    Key('V', kAlt + kCtrl);
    EXPECT_EQ(Spoken().back(), "Wall already present.");
    Key('B', kAlt + kCtrl);
    EXPECT_EQ(Data.LevelMap(3, 3), 0);
    EXPECT_EQ(Spoken().back(), "Wall already present.");  // a removal is heard, not spoken
}

// With the game's recorded voices in force (no speech mode of its own), the builder's
// texts, which have no recording, still reach the designer through the screen reader.
TEST_F(BuilderSessionTest, BuilderTextsAreHeardWithRecordedVoices) {
    NewLevel(5, 8, 8, "3.5", "3.5");
    TTSSetup(0, false);
    Audio.BridgeName.clear();  // as a game with recorded voices starts: no reader opened
    Shell.Startup.DefaultDebugLevel = 2;
    World.DirectionFacing = 90;
    struct Case {
        const char* what;
        int code, shift;
        std::vector<std::string> answers;
        std::vector<std::string> said;
    };
    const Case cases[] = {
        {"wall ahead", 'V', kAlt, {}, {"Wall added."}},
        {"wall ahead again", 'V', kAlt, {}, {"Cell already has wall."}},
        {"no wall in the own cell", 'B', kAlt + kCtrl, {}, {"No wall to remove."}},
        {"wall in the own cell", 'V', kAlt + kCtrl, {}, {"Wall added."}},
        {"own cell walled already", 'V', kAlt + kCtrl, {}, {"Wall already present."}},
        {"move-by-cell on", kF12, kAlt, {}, {"cell move mode on."}},
        {"a cell north, into the wall", kUp, 0, {}, {"4", "5", "In wall."}},
        {"move-by-cell off", kF12, kAlt, {}, {"cell move mode off."}},
        {"region marker", ' ', kAlt, {}, {"Starting region marker set.", "Cell Move mode."}},
        {"walk through walls", kF10, kAlt, {}, {"you can walk through walls."}},
        {"path recording", 811, kAlt, {"2"}, {"Building path 2"}},
        {"path stopped", 812, kAlt, {}, {"Path building stopped for path  2."}},
        {"trace recording", 13, kAlt, {}, {"Debug on. Level 2"}},
        {"relocation", 'J', kAlt, {"5.5", "2.5"}, {"6", "3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const std::string& a : c.answers) Answer(a);
        const std::size_t from = hp->speech.spoken.size();
        Key(c.code, c.shift);
        std::vector<std::string> said;
        for (std::size_t i = from; i < hp->speech.spoken.size(); ++i) {
            said.push_back(hp->speech.spoken[i].text);
            EXPECT_EQ(hp->speech.spoken[i].route, "reader");
        }
        EXPECT_EQ(said, c.said);
    }
}

// A save of the builder says the file it wrote, whatever the speech mode; one that failed
// says nothing of the kind, its box tells why.
TEST_F(BuilderSessionTest, ASaveSaysTheFileItWrote) {
    NewLevel(5, 6, 6);
    TTSSetup(0, false);
    Audio.BridgeName.clear();
    struct Case {
        const char* what;
        int code;
        std::vector<int> buttons;
        rlim_t sizeLimit;  // 0: no limit
        std::vector<std::string> said;
        const char* box;  // the last box after the key
    };
    const Case cases[] = {
        {"Alt+S", 'S', {}, 0, {"Level saved as Level5.dm."}, "Entering Level Building mode."},
        {"Alt+S, the disk full", 'S', {}, 100, {}, "Level not saved. "},
        {"Alt+E, saved first", 'E', {kIdYes}, 0, {"Level saved as Level5.dm."}, ""},
        {"Alt+S outside the builder",
         'S',
         {},
         0,
         {},
         "You must be in Level Building mode to save.  Use Alt-L to enter mode."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int b : c.buttons) Button(b);
        const std::size_t from = hp->speech.spoken.size();
        if (c.sizeLimit) {
            testing::FileSizeLimit limit(c.sizeLimit);
            Key(c.code);
        } else {
            Key(c.code);
        }
        std::vector<std::string> said;
        for (std::size_t i = from; i < hp->speech.spoken.size(); ++i)
            if (hp->speech.spoken[i].text.rfind("Opened ", 0) != 0)
                said.push_back(hp->speech.spoken[i].text);
        EXPECT_EQ(said, c.said);
        if (*c.box) {
            EXPECT_EQ(LastBox().rfind(c.box, 0), 0u) << LastBox();
        }
    }
    EXPECT_FALSE(Input.LevelBuildingMode);
}

TEST_F(BuilderSessionTest, AltBRequestsOneStepOutsideVehicleModeWhateverTheBlastDoes) {
    NewLevel(5, 6, 6, "2.5", "2.5");
    World.DirectionFacing = 90;
    Key('B');
    EXPECT_EQ(LastBox(), "There is no wall to get rid of.");
    EXPECT_TRUE(World.SingleStepPending);
    EXPECT_FLOAT_EQ(World.StepSize, 1);
    EXPECT_EQ(lastCode, 0);
    World.SingleStepPending = false;
    Def.VehicleMode = true;
    Key('B', kAlt + kShift);
    EXPECT_FALSE(World.SingleStepPending);
}

TEST_F(BuilderSessionTest, RenumberingRelabelsTriggersAndMovesTheLevelsOwners) {
    NewLevel(3, 6, 6);
    ResizeTriggerTable(4);
    Data.TriggerCount = 4;
    const int32_t owners[] = {3001, 3999, 5002, 0};
    for (int i = 0; i < 4; ++i) {
        Data.TriggerTable[i + 1].TriggerName = "T" + std::to_string(i);
        Data.TriggerTable[i + 1].TriggerOwnerId = owners[i];
    }
    ResizeObjectTable(2);
    Data.ObjectCount = 2;
    ResizeMonsterTable(1);
    Data.MonsterCount = 1;
    Data.MonsterTable[1].MonsterId = 3001;

    Answer("0");  // refused: nothing changes
    Key(801);
    EXPECT_EQ(Shell.Game.CurrentLevel, 3);
    EXPECT_EQ(Data.TriggerTable[1].TriggerName, "T0");

    Answer("7");
    Key(801);
    EXPECT_EQ(Shell.Game.CurrentLevel, 7);
    const char* labels[] = {"7001", "7002", "7003", "7004"};
    const int32_t moved[] = {7001, 7999, 5002, 0};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Data.TriggerTable[i + 1].TriggerName, labels[i]);
        EXPECT_EQ(Data.TriggerTable[i + 1].TriggerOwnerId, moved[i]);
    }
    EXPECT_EQ(Data.ObjectTable[1].ObjectId, 7001);
    EXPECT_EQ(Data.ObjectTable[2].ObjectId, 7002);
    EXPECT_EQ(Data.MonsterTable[1].MonsterId, 3001);  // monsters keep theirs

    // Outside the builder it warns and renumbers all the same.
    Input.LevelBuildingMode = false;
    Answer("8");
    Key(801);
    EXPECT_EQ(hp->window.boxes.back().title, "Warning!");
    EXPECT_EQ(Data.TriggerTable[1].TriggerOwnerId, 8001);
}

// Level 0, the template level, with two monsters and an object; level 5 in the builder.
class RepositoryTest : public BuilderSessionTest {
  protected:
    void SetUp() override {
        BuilderSessionTest::SetUp();
        NewLevel(0, 6, 6);
        ResizeMonsterTable(2);
        Data.MonsterCount = 2;
        Data.MonsterTable[1] = {
            {.PositionX = 2.5f, .PositionY = 2.5f, .Name = "Ghoul", .HitPoints = 9}};
        Data.MonsterTable[2] = {
            {.PositionX = 3.5f, .PositionY = 3.5f, .Name = "Bat", .HitPoints = 4}};
        ResizeObjectTable(1);
        Data.ObjectCount = 1;
        Data.ObjectTable[1] = {
            {.PositionX = 4.5f, .PositionY = 2.5f, .Name = "Key", .ObjectType = 1}};
        Key('S');
        Button(kIdNo);
        Key('E');
        NewLevel(5, 8, 7);
        Key('S');
        hp->window.boxes.clear();
    }
    std::vector<std::string> BoxTitles() const {
        std::vector<std::string> titles;
        for (const auto& b : hp->window.boxes) titles.push_back(b.title);
        return titles;
    }
    std::string Template() { return ReadAll(Shell.Folders.UserFolder + "Level0.dm"); }
};

TEST_F(RepositoryTest, KeepingTheTemplatesCopiesThemAndReturnsToTheBuilder) {
    Data.LevelMap(3, 3) = kWallBit;  // unsaved work, given up at the first question
    Button(kIdNo);
    Button(kIdYes);
    Button(kIdYes);
    Key('M', kAlt + kShift);
    EXPECT_EQ(BoxTitles(),
              (std::vector<std::string>{"Exit Level Builder", "Save Changes", "Level Building"}));
    EXPECT_EQ(hp->window.boxes[2].text,
              "Would you like to return to Level Building mode for level 5?");
    ASSERT_EQ(Data.MonsterTemplateCount, 2);
    EXPECT_EQ(Data.MonsterRepository[1].Name, "Ghoul");
    EXPECT_EQ(Data.MonsterRepository[2].Name, "Bat");
    ASSERT_EQ(Data.ObjectTemplateCount, 1);
    EXPECT_EQ(Data.ObjectRepository[1].Name, "Key");
    // Back on level 5 in the builder, as it was last saved; the key handler ended there.
    EXPECT_EQ(Shell.Game.CurrentLevel, 5);
    EXPECT_TRUE(Input.LevelBuildingMode);
    EXPECT_EQ(Data.MapWidth, 8);
    EXPECT_EQ(Data.LevelMap(3, 3), 0);
    EXPECT_EQ(lastCode, 'M');
}

TEST_F(RepositoryTest, AnsweringNoChangesNothing) {
    const std::string before = Template();
    Button(kIdNo);
    Button(kIdNo);
    Button(kIdYes);
    Key('O', kAlt + kShift);
    EXPECT_EQ(hp->window.boxes[1].text,
              "Would you like to save any changes you have made to the Repository Objects?");
    EXPECT_EQ(Data.MonsterTemplateCount, 0);
    EXPECT_EQ(Data.ObjectTemplateCount, 0);
    EXPECT_EQ(Template(), before);
    EXPECT_EQ(Shell.Game.CurrentLevel, 5);
    EXPECT_TRUE(Input.LevelBuildingMode);
}

TEST_F(RepositoryTest, FromPlayItEndsOnTheLevelLoadedForPlay) {
    Input.LevelBuildingMode = false;
    Button(kIdYes);
    Key('M', kAlt + kShift);
    EXPECT_EQ(BoxTitles(), (std::vector<std::string>{"Save Changes"}));
    EXPECT_EQ(Data.MonsterTemplateCount, 2);
    EXPECT_EQ(Shell.Game.CurrentLevel, 5);
    EXPECT_FALSE(Input.LevelBuildingMode);
    EXPECT_EQ(Data.MapWidth, 8);
    EXPECT_EQ(lastCode, 0);
}

TEST_F(RepositoryTest, CancellingTheSaveQuestionStaysOnTheLevel) {
    Button(kIdCancel);
    Key('O', kAlt + kShift);
    EXPECT_EQ(Shell.Game.CurrentLevel, 5);
    EXPECT_TRUE(Input.LevelBuildingMode);
    EXPECT_EQ(hp->window.boxes.size(), 1u);
}

// Leaving the level after a save that failed would throw the work away: the designer stays
// in the builder with it, whichever command asked.
TEST_F(RepositoryTest, ASaveThatFailsKeepsTheWorkInTheBuilder) {
    Key('V');  // a wall ahead, not saved
    const std::vector<int32_t> work = MapWords();
    struct Case {
        const char* what;
        int code, shift;
    };
    for (const Case& c : {Case{"Alt+E", 'E', kAlt}, Case{"Alt+L", 'L', kAlt},
                          Case{"Alt+Shift+M", 'M', kAlt + kShift}}) {
        SCOPED_TRACE(c.what);
        hp->window.boxes.clear();
        Button(kIdYes);
        {
            testing::ReadOnlyFolder readOnly(Shell.Folders.UserFolder);
            Key(c.code, c.shift);
        }
        EXPECT_TRUE(Input.LevelBuildingMode);
        EXPECT_EQ(Shell.Game.CurrentLevel, 5);
        EXPECT_EQ(MapWords(), work);
        EXPECT_EQ(LastBox().rfind("Level not saved. ", 0), 0u) << LastBox();
    }
}

TEST_F(BuilderSessionTest, SetupWarnsOutsideTheBuilderOnly) {
    Input.LevelBuildingMode = false;
    Key('W');
    EXPECT_TRUE(hp->window.boxes.empty());
    EXPECT_EQ(lastCode, 0);
    Button(kIdCancel);
    Key('P');
    EXPECT_EQ(hp->window.boxes.back().title, "Setup");
    EXPECT_EQ(lastCode, 'P');  // cancelled: the key handler ended there
    Key('M', kAlt + kCtrl);    // Ctrl: neither the warning nor the repository
    EXPECT_EQ(hp->window.boxes.size(), 1u);
    Input.LevelBuildingMode = true;
    for (int code : {int('P'), int('F'), int('G'), int('M'), int('O')}) Key(code);
    EXPECT_EQ(hp->window.boxes.size(), 1u);
}

TEST_F(BuilderSessionTest, OpeningALevelAsksAboutTheWorkInHand) {
    NewLevel(5, 6, 6);
    Key('S');
    Key('C');
    EXPECT_EQ(LastBox(), "Exit Level Building mode before opening a new level! ");
    Button(kIdCancel);
    Key('L');
    EXPECT_EQ(hp->window.boxes.back().text,
              "Exiting level building mode for Level 5.  Would you like to save your work?");
    EXPECT_TRUE(Input.LevelBuildingMode);
    EXPECT_TRUE(hp->window.inputBoxes.size() == 5u);  // no level was asked for

    Button(kIdNo);
    Answer("0");
    Key('L');
    EXPECT_EQ(hp->window.boxes.back().text, "Levels must be greater than zero.");
    EXPECT_TRUE(Input.LevelBuildingMode);  // refused: the level in hand stays in the builder
    Button(kIdNo);
    Answer("");
    Key('L');
    EXPECT_FALSE(Input.LevelBuildingMode);  // left before the level was asked for

    // For play: the mode stays off.
    Answer("5");
    Key('L', kAlt + kShift);
    EXPECT_FALSE(Input.LevelBuildingMode);
    EXPECT_EQ(Data.MapWidth, 6);

    Key('S');
    EXPECT_EQ(hp->window.boxes.back().text,
              "You must be in Level Building mode to save.  Use Alt-L to enter mode.");
    Key('E');
    EXPECT_EQ(hp->window.boxes.back().text, "You are not in Level Building mode.");
}

TEST_F(BuilderSessionTest, TheStartPositionTypedAtAltCIsWhereTheLevelStarts) {
    World.DirectionFacing = 180;
    Data.StartX = 9.5f;  // the last level's start, which the new one must not keep
    Data.StartY = 9.5f;
    NewLevel(5, 8, 6, "3.5", "4.5");
    EXPECT_FLOAT_EQ(Data.StartX, 3.5f);
    EXPECT_FLOAT_EQ(Data.StartY, 4.5f);
    EXPECT_FLOAT_EQ(Data.StartFacing, 180);
    Key('I');  // the designer walks off; the start stays where it was typed
    World.DirectionFacing = 90;
    Key('S');
    Button(kIdNo);
    Key('E');
    EXPECT_FLOAT_EQ(World.PlayerX, 3.5f);
    EXPECT_FLOAT_EQ(World.PlayerY, 4.5f);
    EXPECT_FLOAT_EQ(World.DirectionFacing, 180);
    EXPECT_EQ(Data.LevelMap(4, 5), 0);  // the open start cell, not the walled corner
}

// Every typed number is checked before anything changes; one out of range is refused
// with a box that gives the range, and the level in hand stays as it was.
TEST_F(BuilderSessionTest, TypedNumbersOutOfRangeAreRefusedBeforeAnythingChanges) {
    NewLevel(5, 6, 6, "2.5", "3.5");
    Data.LevelMap(4, 4) = kWallBit;
    Key('S');
    struct Case {
        const char* what;
        int code, shift;
        std::vector<std::string> answers;
        std::string box;
        bool building;  // whether the case starts in the builder
    };
    const Case cases[] = {
        {"Alt+J, X", 'J', kAlt, {"1e40"}, "The X coordinate must be 0 through 6.", true},
        {"Alt+J, Y", 'J', kAlt, {"3", "-2"}, "The Y coordinate must be 0 through 6.", true},
        {"Alt+L", 'L', kAlt, {"1e12"}, "The level number must be 1 through 2147450.", true},
        {"801", 801, kAlt, {"1e12"}, "The level number must be 1 through 2147450.", true},
        {"Alt+C, level", 'C', kAlt, {"1e12"}, "The level number must be 0 through 2147450.", false},
        {"Alt+C, level below 0",
         'C',
         kAlt,
         {"-3"},
         "The level number must be 0 through 2147450.",
         false},
        {"Alt+C, columns",
         'C',
         kAlt,
         {"9", "1e12", "5"},
         "Maximum columns and rows is 200 and  200.",
         false},
        {"Alt+C, rows", 'C', kAlt, {"9", "5", "-1e12"}, "Minimum columns and rows is 2.", false},
        // A start far outside is asked again; cancelling it leaves the level in hand.
        {"Alt+C, start",
         'C',
         kAlt,
         {"9", "5", "5", "1e40", "2"},
         "Starting position must be 1 through maximum rows or columns minus one.",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Input.LevelBuildingMode = c.building;
        World.PlayerX = 2.5f;
        World.PlayerY = 3.5f;
        Shell.Game.CurrentLevel = 5;
        const std::vector<int32_t> map = MapWords();
        hp->window.boxes.clear();
        if (c.building && c.code == 'L') Button(kIdNo);  // the save question
        for (const std::string& a : c.answers) Answer(a);
        Key(c.code, c.shift);
        EXPECT_EQ(LastBox(), c.box);
        EXPECT_EQ(Shell.Game.CurrentLevel, 5);
        EXPECT_EQ(Input.LevelBuildingMode, c.building);
        EXPECT_FLOAT_EQ(World.PlayerX, 2.5f);
        EXPECT_FLOAT_EQ(World.PlayerY, 3.5f);
        EXPECT_EQ(MapWords(), map);
        EXPECT_EQ(Data.MapWidth, 6);
    }
    // Nothing went to the error log on the way (checked when the test ends).
}

// A game with a game code and no user-level list (line 1.5 left out), packed as the demo
// is: its levels are <code>level<n>.dm in the game folder, under the game's key, while
// the builder saves Level<n>.dm in the user folder.
class GameCodeBuilderTest : public BuilderSessionTest {
  protected:
    void SetUp() override {
        BuilderSessionTest::SetUp();
        Def.GameCode = "ECHO";
        Def.UserLevelList = ",,";
    }
    // Moves the builder's save of the level into the game folder as the game's own level.
    void Ship(int level) {
        const std::string saved =
            Shell.Folders.UserFolder + "Level" + std::to_string(level) + ".dm";
        const std::string plain = Shell.Folders.TempFolder + "shipped.txt";
        ASSERT_TRUE(UnscrambleFile(saved, plain, Settings.UserLevelKey));
        ASSERT_TRUE(ScrambleFile(plain, GameFile(level), ShippedLevelKey()));
        DeleteFile(plain);
        DeleteFile(saved);
    }
    std::string GameFile(int level) const {
        return Shell.Folders.GameFolder + "ECHOlevel" + std::to_string(level) + ".dm";
    }
};

TEST_F(GameCodeBuilderTest, BuilderLoadsReadTheLastSaveAndSayWhichFileTheyOpened) {
    NewLevel(1, 6, 6, "2.5", "2.5");
    Key('S');
    Ship(1);
    Button(kIdNo);
    Key('E');
    EXPECT_EQ(Spoken().back(), "Opened the game's ECHOlevel1.dm.");

    // The designer opens the game's level, walls a cell and saves: the save is the
    // builder's own Level1.dm, and every later load of the level reads it.
    Answer("1");
    Key('L');
    EXPECT_EQ(Spoken()[Spoken().size() - 3], "Opened the game's ECHOlevel1.dm.");
    World.DirectionFacing = 90;
    Key('V');
    ASSERT_EQ(Data.LevelMap(3, 4) & kWallBit, kWallBit);
    Key('S');
    EXPECT_TRUE(FileExists(Shell.Folders.UserFolder + "Level1.dm"));
    const std::vector<int32_t> built = MapWords();

    Button(kIdNo);
    Key('E');
    EXPECT_FALSE(Input.LevelBuildingMode);
    EXPECT_EQ(MapWords(), built);
    EXPECT_EQ(Spoken().back(), "Opened your saved Level1.dm.");
    Answer("1");
    Key('L');
    EXPECT_EQ(MapWords(), built);
    Answer("1");
    Key('L', kAlt + kShift);
    EXPECT_EQ(MapWords(), built);
}

TEST_F(GameCodeBuilderTest, ABuilderLoadOfAMissingFileSaysSoAndKeepsTheLevelInHand) {
    NewLevel(7, 6, 6, "2.5", "2.5");
    Data.LevelMap(4, 4) = kWallBit;  // unsaved work
    const std::vector<int32_t> work = MapWords();
    struct Case {
        const char* what;
        int code, shift;
        std::vector<int> buttons;
        std::vector<std::string> answers;
        std::string missing;  // the file the box names
    };
    const std::string game = Shell.Folders.GameFolder;
    const Case cases[] = {
        {"Alt+E, not saved", 'E', kAlt, {kIdNo}, {}, game + "ECHOlevel7.dm"},
        {"Alt+L, a level with no file", 'L', kAlt, {kIdNo}, {"9"}, game + "ECHOlevel9.dm"},
        {"Alt+Shift+L", 'L', kAlt + kShift, {kIdNo}, {"9"}, game + "ECHOlevel9.dm"},
        {"Alt+Shift+M, no template", 'M', kAlt + kShift, {kIdNo}, {}, game + "ECHOlevel7.dm"},
        {"Alt+Shift+O, no template", 'O', kAlt + kShift, {kIdNo}, {}, game + "ECHOlevel7.dm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int b : c.buttons) Button(b);
        for (const std::string& a : c.answers) Answer(a);
        Key(c.code, c.shift);
        EXPECT_EQ(LastBox(),
                  "Level file not found: " + c.missing + ". The level in hand stays as it is.");
        EXPECT_EQ(hp->window.boxes.back().title, "Error");
        EXPECT_TRUE(Input.LevelBuildingMode);
        EXPECT_EQ(Shell.Game.CurrentLevel, 7);
        EXPECT_EQ(MapWords(), work);
        EXPECT_FALSE(hp->window.exitCode.has_value());
    }
    // Saved, the level has a file of its own; the template is still missing.
    Button(kIdYes);
    Key('M', kAlt + kShift);
    EXPECT_EQ(LastBox(), "Level file not found: " + game + "ECHOlevel0.dm" +
                             ". The level in hand stays as it is.");
    EXPECT_EQ(MapWords(), work);
    EXPECT_TRUE(Input.LevelBuildingMode);
}

}  // namespace
}  // namespace vorrik
