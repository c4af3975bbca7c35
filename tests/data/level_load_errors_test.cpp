#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/base/text.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/data/level_load.h"
#include "engine/platform/headless.h"
#include "engine/shell/engine_settings.h"
#include "engine/shell/shell_state.h"
#include "engine/triggers/trigger_state.h"
#include "engine/world/geometry.h"
#include "engine/world/map_cells.h"
#include "engine/world/world_state.h"
#include "level_fixtures.h"

namespace vorrik {
namespace {

using testing::FullSave;
using testing::InstallLevelFile;
using testing::Level3Text;
using testing::LevelLoadTest;

// The text up to (not including) the first line that begins with `marker`, plus `extra`
// lines of it.
std::string CutBefore(const std::string& text, const std::string& marker, int extra = 0) {
    std::size_t at = text.find("\r\n" + marker);
    EXPECT_NE(at, std::string::npos) << marker;
    at += 2;
    for (int i = 0; i < extra; ++i) at = text.find("\r\n", at) + 2;
    return text.substr(0, at);
}

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

TEST_F(LevelLoadTest, ALevelCutShortAfterItsTriggersStillLoads) {
    struct Case {
        const char* where;
        std::string text;
        std::function<void()> check;
    } cases[] = {
        {"before the start label", CutBefore(Level3Text(), "\"Start\""),
         [] {
             EXPECT_EQ(Data.LevelStartLabel, "");
             EXPECT_EQ(Data.KeystrokeTriggerCount, 2);  // the header's, as nothing followed
         }},
        {"in the keystrokes", CutBefore(Level3Text(), "\"Key1\"", 1),
         [] {
             EXPECT_EQ(Data.LevelStartLabel, " 3 Start");
             EXPECT_EQ(Data.KeystrokeTriggerLabel[1], " 3 Key1");
             EXPECT_EQ(Data.KeystrokeTriggerLabel[2], "");
         }},
        {"in the regions", CutBefore(Level3Text(), ": the hall"),
         [] {
             EXPECT_EQ(Data.RegionTable[1].RegionName, "Room");
             EXPECT_EQ(Data.RegionTable[2].RegionName, "");
         }},
        {"in the ambient slots", CutBefore(Level3Text(), "\"\",0,3"),
         [] {
             EXPECT_EQ(Data.AmbientSound[1], "wind.wav");
             EXPECT_EQ(Data.AmbientArgument[2], 2);
             EXPECT_EQ(Data.AmbientArgument[3], 0);
         }},
        {"in the path grid", CutBefore(Level3Text(), "103"),
         [] {
             EXPECT_EQ(Data.PathGrid(1, 2), 102);
             EXPECT_EQ(Data.PathGrid(1, 3), 0);
         }},
        {"in the reserved triggers", Replace(Level3Text(), "4,5,6,7,8,1,0", "4,5"),
         [] {
             EXPECT_EQ(Data.WeaponFireTrigger[2], 3);
             EXPECT_EQ(Data.PlayerHitTrigger, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        Fresh();
        InstallLevel(3, c.text);
        Load(3, 0);
        EXPECT_EQ(Data.MonsterCount, 3);
        EXPECT_EQ(Data.TriggerCount, 3);
        c.check();
        // The random placement after the sections still ran.
        const MonsterRecord& bat = Data.MonsterTable[2];
        EXPECT_FALSE(IsWall(bat.PositionX, bat.PositionY));
    }
}

// Expects the load to end the program after its one retry, naming the stage in error.log.
void ExpectFatal(const std::function<void()>& load, const std::string& stage) {
    EXPECT_THROW(load(), platform::ProgramExit);
    std::string log;
    ReadFileBytes(Shell.Folders.UserFolder + "error.log", log);
    EXPECT_NE(log.find("LoadLevel Procedure in line " + stage), std::string::npos) << log;
    EXPECT_FALSE(FileExists(Shell.Folders.TempFolder + "temp.tmp"));
}

TEST_F(LevelLoadTest, ALevelCutShortBeforeItsTriggersEndsTheProgram) {
    struct Case {
        std::string text, stage;
    } cases[] = {
        {CutBefore(Level3Text(), "5,6,90"), "2200"},
        {CutBefore(Level3Text(), " 8 "), "2500"},
        {CutBefore(Level3Text(), "0,0,\"Bat\""), "3000"},
        {CutBefore(Level3Text(), "0,0,\"Coin\""), "4200"},
        {CutBefore(Level3Text(), "3,0,0,-1.5"), "4300"},  // the count exceeds the lines left
        // With the trace flag each trigger row is followed by its source line.
        {CutBefore(Replace(Level3Text(), "3,2,0,0", "3,2,0,1"), "\"Start\""), "5100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        Fresh();
        InstallLevel(3, c.text);
        ExpectFatal([&] { Load(3, 0); }, c.stage);
        EXPECT_EQ(hp->window.exitCode, 0);
    }
}

TEST_F(LevelLoadTest, CountsBeyondTheirTablesAreReadingErrors) {
    struct Case {
        std::string from, to;
    } cases[] = {
        {"\r\n 3 \r\n2.5,3.5", "\r\n 32768 \r\n2.5,3.5"},  // monsters
        {"\r\n 3 \r\n2.5,3.5", "\r\n-1 \r\n2.5,3.5"},
        {"\r\n 3 \r\n2.5,3.5", "\r\n 500 \r\n2.5,3.5"},  // more than the file holds
        {": three objects\r\n 3 ", ": three objects\r\n 40000 "},
        {"5,6,90,2.5,1.5,3,2,0,0", "5,6,90,2.5,1.5,3,81,0,0"},  // keystroke entries
        {"5,6,90,2.5,1.5,3,2,0,0", "5,-6,90,2.5,1.5,3,2,0,0"},  // map size
        {"5,6,90,2.5,1.5,3,2,0,0", "100000,100000,90,2.5,1.5,3,2,0,0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        Fresh();
        InstallLevel(3, Replace(Level3Text(), c.from, c.to));
        ExpectFatal([&] { Load(3, 0); }, "");
        EXPECT_LE(Data.MonsterTable.UpperBound(), 3);
        EXPECT_LE(Data.LevelMap.Columns(), 6);
    }
}

TEST_F(LevelLoadTest, SavedCountsBeyondTheirTablesAreReadingErrors) {
    struct Case {
        const char* what;
        std::function<void(FullSave&)> corrupt;
    } cases[] = {
        {"markers 31", [](FullSave& f) { f.markerCount = "31"; }},
        {"markers -1", [](FullSave& f) { f.markerCount = "-1"; }},
        {"rules 101", [](FullSave& f) { f.ruleCount = "101"; }},
        {"key rows 201", [](FullSave& f) { f.rowCounts = "201,2,2"; }},
        {"ammunition 21", [](FullSave& f) { f.rowCounts = "3,21,2"; }},
        {"weapons 31", [](FullSave& f) { f.rowCounts = "3,2,31"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        FullSave save;
        c.corrupt(save);
        InstallSave("savegame1.dm", save.Text());
        ExpectFatal([&] { Load(7, -1); }, "");
        EXPECT_EQ(Data.MarkerX.Size(), 30);
        EXPECT_EQ(Triggers.WeaponHitRules.Size(), 100);
        EXPECT_EQ(World.AmmoCounts.UpperBound(), 20);
    }
}

TEST_F(LevelLoadTest, TooManyRegionsEndTheTrailingSectionsOnly) {
    InstallLevel(3, Replace(Level3Text(), "\"\",2\r\n", "\"\",27\r\n"));
    Load(3, 0);
    EXPECT_EQ(Data.RegionTable.UpperBound(), 26);
    EXPECT_EQ(Data.AmbientSound[1], "");  // nothing after the resume line was read
    EXPECT_EQ(Data.LevelStartLabel, " 3 Start");
}

TEST_F(LevelLoadTest, LevelMismatchEndsTheProgramOutsideDesignerMode) {
    InstallLevel(4, Level3Text());  // its header says level 3
    EXPECT_THROW(Load(4, 0), platform::ProgramExit);
    EXPECT_NE(ErrorLog().find("Level corrupted. Level mismatch, program shutting down! "),
              std::string::npos);

    Fresh();
    Settings.DeveloperMode = true;
    InstallLevel(4, Level3Text());
    Load(4, 0);
    EXPECT_EQ(Shell.Game.CurrentLevel, 3);
    EXPECT_EQ(Data.MonsterCount, 3);
}

TEST_F(LevelLoadTest, UnreadableOrOutdatedFilesEndTheProgramWithTheirMessage) {
    EXPECT_THROW(Load(6, 0), platform::ProgramExit);
    ASSERT_EQ(hp->window.boxes.size(), 1u);
    EXPECT_EQ(hp->window.boxes[0].title, "Error! ");
    EXPECT_EQ(hp->window.boxes[0].text,
              "Error in file load. file: " + Shell.Folders.GameFolder + "TSTlevel6.dm");
    EXPECT_TRUE(hp->window.boxes[0].style & platform::kMbCritical);

    Fresh();
    FullSave old;
    old.version = "1002.5";
    InstallSave("savegame1.dm", old.Text());
    EXPECT_THROW(Load(7, -1), platform::ProgramExit);
    ASSERT_EQ(hp->window.boxes.size(), 1u);
    EXPECT_EQ(hp->window.boxes[0].text,
              "Your saved file is out of date. It can not be loaded. Aborting game.");
}

TEST_F(LevelLoadTest, QelLevelsPlaceTheirPointsAndHandOutItems) {
    Def.GameCode = "Qel";
    Data.ItemScatterTable[3][1] = 0;
    Data.ItemScatterTable[3][2] = 1;
    Data.WireColours[3] = 4;
    std::string text = Replace(Level3Text(), "\"Coin\",7,0", "\"Wire\",12,4");
    InstallLevelFile(Shell.Folders.GameFolder + "Qellevel3.dm", text, ShippedLevelKey());
    Load(3, 0);
    for (long p = 1; p <= 3; ++p)
        EXPECT_FALSE(IsWall(Data.StoredPointX[p], Data.StoredPointY[p])) << p;
    EXPECT_EQ(Data.ObjectTable[2].Value2, 2);     // the gem takes group 2's one item
    EXPECT_EQ(Data.ObjectTable[3].Value2, 4003);  // the wire: colour 4 of level 3
    EXPECT_EQ(Data.LevelItemQuota[2], 0);
}

}  // namespace
}  // namespace vorrik
