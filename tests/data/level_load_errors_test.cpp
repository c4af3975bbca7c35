/*
 * Feeds damaged, shortened, mismatched and missing files to LoadLevel and checks which outcome
 * follows. A cut after the trigger rows is tolerated, damage to a level file before that point
 * ends the program through ProgramExit, and a damaged saved game is refused while the game in play
 * goes on. The bad input is made from the fixture texts with CutBefore and Replace, or by altering
 * the scrambled bytes on disk. Table-driven tests call Fresh before installing a file, because it
 * replaces both the folders and the engine state. The final test instead follows item and point
 * placement on a good level.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>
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
    // The line break in front of the marker makes it match only at the start of a line, so a
    // marker on the very first line is not found. Adding 2 keeps that break in the result, and the
    // last kept line stays complete.
    std::size_t at = text.find("\r\n" + marker);
    EXPECT_NE(at, std::string::npos) << marker;
    at += 2;
    // Each step moves past one more line end, so the marker "Key1" with an extra of 1 keeps the
    // Key1 line and drops what follows it.
    for (int i = 0; i < extra; ++i) at = text.find("\r\n", at) + 2;
    return text.substr(0, at);
}

// Bytes no tool of the game wrote, the same every run.
std::string RandomBytes(std::size_t size, unsigned seed) {
    // The C++ standard fixes the output of mt19937 for a given seed, so the bytes agree between
    // standard libraries as well as between runs. The cast keeps the low eight bits of each draw.
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

// Changes the first occurrence only, so `from` has to be long enough to pick out the right line.
// If it is absent, the failure is recorded and string::replace then throws std::out_of_range, so
// no test goes on with unchanged text.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

// The texts keep all three trigger rows and end somewhere later. The load must return normally,
// with what stood before the cut in place and what came after it at its empty value.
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
             // A full load turns the second entry, "0", into " 3 ", so an empty label shows that
             // this entry was not read.
             EXPECT_EQ(Data.KeystrokeTriggerLabel[2], "");
         }},
        {"in the regions", CutBefore(Level3Text(), ": the hall"),
         [] {
             EXPECT_EQ(Data.RegionTable[1].RegionName, "Room");
             EXPECT_EQ(Data.RegionTable[2].RegionName, "");
         }},
        {"in the ambient slots", CutBefore(Level3Text(), "\"\",0,3"),
         [] {
             // From slot 2 on, a slot's line ends in its own number. Cutting before the line that
             // ends in 3 therefore leaves slots 1 and 2 in the file.
             EXPECT_EQ(Data.AmbientSound[1], "wind.wav");
             EXPECT_EQ(Data.AmbientArgument[2], 2);
             EXPECT_EQ(Data.AmbientArgument[3], 0);
         }},
        {"in the path grid", CutBefore(Level3Text(), "103"),
         [] {
             // The grid's first two lines, 101 and 102, remain, so column 1 is filled up to row 2
             // and row 3 stays 0.
             EXPECT_EQ(Data.PathGrid(1, 2), 102);
             EXPECT_EQ(Data.PathGrid(1, 3), 0);
         }},
        {"in the reserved triggers", Replace(Level3Text(), "4,5,6,7,8,1,0", "4,5"),
         [] {
             // The 3 comes from "0,3", the line just above the shortened one, so it must survive.
             EXPECT_EQ(Data.WeaponFireTrigger[2], 3);
             EXPECT_EQ(Data.PlayerHitTrigger, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // This has to come before InstallLevel, which writes into the folders that Fresh creates.
        Fresh();
        InstallLevel(3, c.text);
        Load(3, 0);
        EXPECT_EQ(Data.MonsterCount, 3);
        EXPECT_EQ(Data.TriggerCount, 3);
        c.check();
        // The random placement after the sections still ran.
        const MonsterRecord& bat = Data.MonsterTable[2];
        // The bat's line gives position 0,0, which lies in the wall ring, so a place off the walls
        // shows that the loader moved it.
        EXPECT_FALSE(IsWall(bat.PositionX, bat.PositionY));
    }
}

// Expects the load of `level` to end the program after its one retry: error.log names the
// stage, the file and the level, a box says what was wrong with which file, and the
// program ends with a status that tells of the failure.
void ExpectFatal(platform::HeadlessPlatform& hp, const std::function<void()>& load,
                 const std::string& stage, int32_t level) {
    const std::string file = Shell.Folders.GameFolder + "TSTlevel" + std::to_string(level) + ".dm";
    // Counted before the load, so that the retry cannot add a second box unnoticed.
    const std::size_t boxes = hp.window.boxes.size();
    EXPECT_THROW(load(), platform::ProgramExit);
    std::string log;
    ReadFileBytes(Shell.Folders.UserFolder + "error.log", kTextFileBytes, log);
    // An empty stage matches whatever line number the log gives, for callers whose cases fail at
    // different stages.
    EXPECT_NE(log.find("LoadLevel Procedure in line " + stage), std::string::npos) << log;
    EXPECT_NE(log.find(file), std::string::npos) << log;
    EXPECT_NE(log.find("level " + std::to_string(level)), std::string::npos) << log;
    // A failed ASSERT leaves this helper, which keeps back() from being called on an empty list;
    // the caller's loop still goes on to its next case.
    ASSERT_EQ(hp.window.boxes.size(), boxes + 1);
    const platform::RecordedBox& box = hp.window.boxes.back();
    EXPECT_EQ(box.title, "Error! ");
    EXPECT_NE(box.text.find(file), std::string::npos) << box.text;
    EXPECT_NE(box.text.find("level " + std::to_string(level)), std::string::npos) << box.text;
    EXPECT_NE(box.text.find(" line "), std::string::npos) << box.text;  // where it went wrong
    EXPECT_EQ(hp.window.exitCode, 1);
    // The temporary file must be gone even though the load ended in an exception.
    EXPECT_FALSE(FileExists(Shell.Folders.TempFolder + "temp.tmp"));
}

// The texts stop inside a section the loader cannot do without, and the stage is the number
// error.log must give for it. Cutting before " 8 ", for example, leaves the header and 7 of the 30
// map cells: the top wall row of six and the first cell of the next row.
TEST_F(LevelLoadTest, ALevelCutShortBeforeItsTriggersEndsTheProgram) {
    // The last case turns on the trace flag in the header's final field but adds no source lines.
    // Three rows then call for six lines where the text has three, so reading runs out among the
    // triggers.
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
        // The load is handed over as a function so that ExpectFatal can count the boxes first and
        // then run it inside EXPECT_THROW.
        ExpectFatal(
            *hp, [&] { Load(3, 0); }, c.stage, 3);
    }
}

// A count that is negative, too big for its table or bigger than the rest of the file must be
// refused before it sizes anything. The object and trigger counts are 3 as well, so the monster
// count is found by the start of the Orc line after it. A map of 100000 by 100000 would have
// 10,000,000,000 cells, more than 32 bits can count.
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
        ExpectFatal(
            *hp, [&] { Load(3, 0); }, "", 3);
        // These limits are the sizes of the undamaged level, 3 monsters and 6 columns. A larger
        // bound would mean the bad count had reached the allocation.
        EXPECT_LE(Data.MonsterTable.UpperBound(), 3);
        EXPECT_LE(Data.LevelMap.Columns(), 6);
    }
}

// Files the game's tools never wrote: not scrambled at all, or scrambled and cut short.
TEST_F(LevelLoadTest, ALevelFileThatIsNoLevelEndsTheProgramNamingIt) {
    // The install steps capture this by reference and run only after the loop has set it, so they
    // write to the current case's folder.
    std::string file;  // in the folders of each case
    struct Case {
        const char* what;
        std::function<void()> install;
        const char* reason;
    } cases[] = {
        {"random bytes", [&] { WriteAll(file, RandomBytes(3000, 5)); }, "its header names level"},
        {"an empty file", [&] { WriteAll(file, ""); }, "Input past end of file in line 1"},
        {"cut short",
         [&] {
             InstallLevel(3, Level3Text());
             WriteAll(file, ReadAll(file).substr(0, 400));
         },
         "cut short"},
        {"a changed byte",
         [&] {
             InstallLevel(3, Level3Text());
             std::string bytes = ReadAll(file);
             // Flipping one bit changes the byte whatever its value was. The length stays the
             // same, so the damage cannot be noticed as a short file.
             bytes[100] = static_cast<char>(bytes[100] ^ 1);
             WriteAll(file, bytes);
         },
         "check"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        file = Shell.Folders.GameFolder + "TSTlevel3.dm";
        c.install();
        EXPECT_THROW(Load(3, 0), platform::ProgramExit);
        // The box list must not be empty before back() is used on it.
        ASSERT_FALSE(hp->window.boxes.empty());
        const std::string& text = hp->window.boxes.back().text;
        EXPECT_NE(text.find(file), std::string::npos) << text;
        EXPECT_NE(text.find("level 3"), std::string::npos) << text;
        EXPECT_NE(text.find(c.reason), std::string::npos) << text;
        EXPECT_NE(ErrorLog().find(file), std::string::npos) << ErrorLog();
        EXPECT_EQ(hp->window.exitCode, 1);
    }
}

// A saved game chosen from the load menu is read whole before the level in play is
// touched: a damaged one is refused with a box that names the file and what is wrong,
// and the game in play goes on exactly as it was.
TEST_F(LevelLoadTest, ADamagedSavedGameIsRefusedAndTheGameGoesOn) {
    std::string file;  // in the folders of each case
    auto install = [&](const FullSave& save) { InstallSave("savegame1.dm", save.Text()); };
    struct Case {
        const char* what;
        std::function<void()> install;
        const char* reason;
    } cases[] = {
        {"cut short",
         [&] {
             install(FullSave());
             WriteAll(file, ReadAll(file).substr(0, 2000));
         },
         "cut short"},
        {"a changed byte",
         [&] {
             install(FullSave());
             std::string bytes = ReadAll(file);
             bytes[300] = static_cast<char>(bytes[300] ^ 4);
             WriteAll(file, bytes);
         },
         "check"},
        {"random bytes", [&] { WriteAll(file, RandomBytes(5000, 9)); }, " line "},
        {"an empty file", [&] { WriteAll(file, ""); }, " line "},
        {"out of date",
         [&] {
             // Apart from its version the save is complete and properly scrambled, so the version
             // alone must get it refused.
             FullSave old;
             old.version = "1002.5";
             install(old);
         },
         "out of date"},
        // Counts beyond their tables.
        {"markers 31",
         [&] {
             // One more than the 30 entries of MarkerX, whose size is checked again at the end.
             FullSave f;
             f.markerCount = "31";
             install(f);
         },
         " line "},
        {"markers -1",
         [&] {
             FullSave f;
             f.markerCount = "-1";
             install(f);
         },
         " line "},
        {"rules 101",
         [&] {
             // One more than the 100 entries of WeaponHitRules.
             FullSave f;
             f.ruleCount = "101";
             install(f);
         },
         " line "},
        {"key rows 201",
         [&] {
             // The count line holds key, ammunition and weapon rows in that order. Only the count
             // changes here; the three key rows in the text stay as they are.
             FullSave f;
             f.rowCounts = "201,2,2";
             install(f);
         },
         " line "},
        {"ammunition 21",
         [&] {
             // One past the upper bound of AmmoCounts, which is 20.
             FullSave f;
             f.rowCounts = "3,21,2";
             install(f);
         },
         " line "},
        {"weapons 31",
         [&] {
             FullSave f;
             f.rowCounts = "3,2,31";
             install(f);
         },
         " line "},
        {"cut in its trailing sections",
         [&] { InstallSave("savegame1.dm", CutBefore(FullSave().Text(), "\"\",0,3")); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        file = Shell.Folders.UserFolder + "savegame1.dm";
        // The random and empty cases write the file directly instead of through InstallSave, so
        // the name has to be set here for them.
        Data.SaveFileName = "savegame1.dm";
        InstallLevel(3, Level3Text());
        Load(3, 0);
        // Values a load would not leave behind: level 3 starts the player at x 2.5, so 3.25
        // survives only if the refused load never touched the player.
        World.Points = 77;
        World.PlayerX = 3.25f;
        const std::size_t boxes = hp->window.boxes.size();
        const std::string monster = Data.MonsterTable[1].Name;
        c.install();
        Shell.Game.CurrentLevel = 3;
        bool loaded = false;
        // A bad save makes LoadLevel return false where a bad level file ends the program, so an
        // exception of any kind fails the test here.
        ASSERT_NO_THROW(loaded = LoadLevel(Shell.Game.CurrentLevel, -1));
        if (std::string(c.reason).empty()) {
            // Older files end early in their trailing sections: that is no damage.
            EXPECT_TRUE(loaded);
            // LoadLevel was given 3; the 7 comes from the header line inside the save.
            EXPECT_EQ(Shell.Game.CurrentLevel, 7);
            continue;
        }
        EXPECT_FALSE(loaded);
        ASSERT_EQ(hp->window.boxes.size(), boxes + 1);
        const platform::RecordedBox& box = hp->window.boxes.back();
        EXPECT_EQ(box.title, "Error! ");
        EXPECT_NE(box.text.find(file), std::string::npos) << box.text;
        EXPECT_NE(box.text.find(c.reason), std::string::npos) << box.text;
        EXPECT_FALSE(hp->window.exitCode.has_value());
        EXPECT_FALSE(FileExists(Shell.Folders.TempFolder + "temp.tmp"));
        // The level in play as it stood.
        EXPECT_EQ(Shell.Game.CurrentLevel, 3);
        EXPECT_EQ(Data.MonsterCount, 3);
        EXPECT_EQ(Data.MonsterTable[1].Name, monster);
        EXPECT_EQ(Data.TriggerCount, 3);
        EXPECT_EQ(Data.LevelStartLabel, " 3 Start");
        EXPECT_EQ(Data.MapColumns, 6);
        EXPECT_EQ(World.Points, 77);
        EXPECT_FLOAT_EQ(World.PlayerX, 3.25f);
        EXPECT_EQ(Shell.Game.ExperienceLevel, 2);
        // Refused counts must not have resized the tables either: 31 markers leave 30 entries, 101
        // rules leave 100, and 21 ammunition rows leave the bound at 20.
        EXPECT_EQ(Data.MarkerX.Size(), 30);
        EXPECT_EQ(Triggers.WeaponHitRules.Size(), 100);
        EXPECT_EQ(World.AmmoCounts.UpperBound(), 20);
    }
}

// The table takes 26 regions and the resume line announces 27. That line belongs to the part of
// the file that may end early, so the load succeeds and merely stops reading there.
TEST_F(LevelLoadTest, TooManyRegionsEndTheTrailingSectionsOnly) {
    InstallLevel(3, Replace(Level3Text(), "\"\",2\r\n", "\"\",27\r\n"));
    Load(3, 0);
    EXPECT_EQ(Data.RegionTable.UpperBound(), 26);
    EXPECT_EQ(Data.AmbientSound[1], "");  // nothing after the resume line was read
    // The start label stands before the resume line, so it was read before the bad count turned
    // up.
    EXPECT_EQ(Data.LevelStartLabel, " 3 Start");
}

TEST_F(LevelLoadTest, LevelMismatchEndsTheProgramOutsideDesignerMode) {
    InstallLevel(4, Level3Text());  // its header says level 3
    EXPECT_THROW(Load(4, 0), platform::ProgramExit);
    EXPECT_NE(ErrorLog().find("Level corrupted. Level mismatch, program shutting down! "),
              std::string::npos);
    EXPECT_NE(ErrorLog().find(Shell.Folders.GameFolder + "TSTlevel4.dm"), std::string::npos);
    EXPECT_EQ(hp->window.exitCode, 1);

    // The first load ended the program, so the second half needs a new engine. The mode is set
    // afterwards, because Fresh runs SetUp again.
    Fresh();
    Settings.DeveloperMode = true;
    InstallLevel(4, Level3Text());
    Load(4, 0);
    // The load was asked for level 4, and the number in the file's header replaces it.
    EXPECT_EQ(Shell.Game.CurrentLevel, 3);
    EXPECT_EQ(Data.MonsterCount, 3);
}

TEST_F(LevelLoadTest, AMissingLevelFileEndsTheProgramWithItsMessage) {
    EXPECT_THROW(Load(6, 0), platform::ProgramExit);
    ASSERT_EQ(hp->window.boxes.size(), 1u);
    EXPECT_EQ(hp->window.boxes[0].title, "Error! ");
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    // The reason for the failure may follow it and is checked separately.
    EXPECT_EQ(hp->window.boxes[0].text.rfind(
                  "Error in file load. file: " + Shell.Folders.GameFolder + "TSTlevel6.dm", 0),
              0u)
        << hp->window.boxes[0].text;
    EXPECT_NE(hp->window.boxes[0].text.find("No such file"), std::string::npos);
    EXPECT_TRUE(hp->window.boxes[0].style & platform::kMbCritical);
    EXPECT_EQ(hp->window.exitCode, 1);
}

// InstallLevel builds names that begin with TST, so this test installs its file under the Qel name
// itself.
TEST_F(LevelLoadTest, QelLevelsPlaceTheirPointsAndHandOutItems) {
    Def.GameCode = "Qel";
    // The row for level 3 allows one item of group 2. Handing it to the gem uses up the quota,
    // which is why LevelItemQuota[2] ends at 0.
    Data.ItemScatterTable[3][1] = 0;
    Data.ItemScatterTable[3][2] = 1;
    Data.WireColours[3] = 4;
    // The coin becomes a second object with 12 in the field after its name, as the gem has.
    std::string text = Replace(Level3Text(), "\"Coin\",7,0", "\"Wire\",12,4");
    InstallLevelFile(Shell.Folders.GameFolder + "Qellevel3.dm", text, ShippedLevelKey());
    Load(3, 0);
    for (long p = 1; p <= 3; ++p)
        EXPECT_FALSE(IsWall(Data.StoredPointX[p], Data.StoredPointY[p])) << p;
    EXPECT_EQ(Data.ObjectTable[2].Value2, 2);     // the gem takes group 2's one item
    // Worked out as 4 * 1000 + 3.
    EXPECT_EQ(Data.ObjectTable[3].Value2, 4003);  // the wire: colour 4 of level 3
    EXPECT_EQ(Data.LevelItemQuota[2], 0);
}

}  // namespace
}  // namespace vorrik
