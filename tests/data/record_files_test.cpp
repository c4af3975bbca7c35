// Record files of the level builder: the lines its export writes and its import reads back.
#include "engine/data/record_files.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/engine_error.h"
#include "engine/data/data_state.h"
#include "engine/data/table_ops.h"
#include "engine/platform/platform.h"
#include "engine/shell/engine_settings.h"
#include "engine_test.h"

namespace vorrik {
namespace {

// The helpers set rows directly in the global Data tables, and Import drives the real import
// through scripted input boxes. Rows count from 1, so a table with count n is used from row 1 to
// row n.
class RecordFilesTest : public testing::EngineTest {
  protected:
    // Fresh engine state in the test's own folders.
    static void Fresh() {
        // The folders are copied out before the reset and put back after it, so files written
        // before and after a call to Fresh land in the same place.
        const auto folders = Shell.Folders;
        ResetEngineState();
        Shell.Folders = folders;
    }
    // Table size and row count are separate settings, so they are changed together; a count above
    // the size would point at rows that do not exist.
    static void Monsters(int32_t count) {
        ResizeMonsterTable(count);
        Data.MonsterCount = count;
    }
    static void Objects(int32_t count) {
        ResizeObjectTable(count);
        Data.ObjectCount = count;
    }
    static void Triggers(int32_t count) {
        ResizeTriggerTable(count);
        Data.TriggerCount = count;
    }
    // A small world: two monsters, three objects, two trigger rows, all different.
    static void FillTables() {
        // Each table is sized before its rows are written in place. The row number goes into
        // several values to tell rows apart: monster 1 has 20 hit points at X 1.5, monster 2 has
        // 40 at X 3.
        Monsters(2);
        Data.MonsterSpareValue = 7;
        for (int32_t r = 1; r <= 2; ++r) {
            MonsterRecord& m = Data.MonsterTable[r];
            m.PositionX = 1.5f * static_cast<float>(r);
            m.PositionY = 3.25f;
            m.Name = "Ghoul " + std::to_string(r);
            m.HitPoints = 20 * r;
            m.Speed = 0.5f;
            m.TriggerName = "DIES" + std::to_string(r);
            m.SoundWave = "ghoul.wav";
            m.Size = 0.07f;
            m.AmmoCount = 30000;
            m.TurnRate = 360;
        }
        Objects(3);
        for (int32_t r = 1; r <= 3; ++r) {
            ObjectRecord& o = Data.ObjectTable[r];
            o.PositionX = static_cast<float>(r) + 0.5f;
            // The comma would split the name into two fields if the export left out the quotes,
            // and the columns after it would shift on import.
            o.Name = "Item, " + std::to_string(r);
            o.ObjectType = r;
            o.Value1 = 1000.0f + static_cast<float>(r);
            o.Description = "A caf\xE9 thing";  // Windows-1252 bytes pass unchanged
        }
        // The values are numbers: a record line's values are read back as numbers.
        Triggers(2);
        for (int32_t r = 1; r <= 2; ++r) {
            TriggerRecord& t = Data.TriggerTable[r];
            t.TriggerType = 4 + r;
            t.TriggerValue1 = Variant(3.0 * r);
            t.TriggerValue2 = Variant(2.5);
            t.TriggerValue3 = Variant(-1.0);
            t.TriggerText1 = "say, hello";
        }
        Data.TriggerTable[1].TriggerName = "START";
        Data.TriggerTable[2].TriggerNext = 1;
    }
    // The import, answered as the designer types: file, kind, merge mode.
    void Import(const std::string& file, const std::string& kind, const std::string& mode) {
        // The answers are queued before ImportRecords runs, because it takes them while it asks.
        // Their order must match the order of its questions.
        for (const std::string& a : {file, kind, mode}) hp->window.AnswerNextInput(a);
        ImportRecords();
    }
    void WriteUserFile(const std::string& name, const std::string& bytes) {
        WriteAll(Shell.Folders.UserFolder + name, bytes);
    }
    // An expected empty string stands for no box at all, which spares the callers a check before
    // reading the last element.
    std::string LastBox() const {
        return hp->window.boxes.empty() ? "" : hp->window.boxes.back().text;
    }
};

TEST_F(RecordFilesTest, RecordLinesAreWrittenByteForByte) {
    struct Case {
        const char* name;
        int32_t kind;
        std::function<void()> fill;
        const char* want;
    };
    const Case cases[] = {
        {"monster row, and a free row with the table-wide field 8", kMonsterRecords,
         [] {
             // Row 2 gets nothing but its hit points, so the second line shows how untouched
             // columns are written: 0 for numbers, an empty pair of quotes for text, and the
             // shared 7 in field 8.
             Monsters(2);
             Data.MonsterSpareValue = 7;
             MonsterRecord& m = Data.MonsterTable[1];
             m.PositionX = 2.5f;
             m.PositionY = 3.25f;
             m.Name = "Ghoul";
             m.HitPower = 10;
             m.HitPoints = 50;
             m.Speed = 0.5f;
             m.Attributes = 3;
             m.TriggerName = "GHOULDIES";
             m.Weapon = 2;
             m.SoundWave = "ghoul.wav";
             m.DeathWave = "die.wav";
             m.PresenceChance = 1;
             // 0.07 has no exact float and widens to about 0.0700000003 as a double. The line must
             // still say 0.07, so the digits have to fit a float.
             m.Size = 0.07f;
             m.NameWave = "gn.wav";
             m.DetectDistance = 100;
             m.HitFrequency = 1.5f;
             m.HitProbability = 0.25f;
             m.MovementFlags = 4;
             m.AmmoCount = 30000;
             m.PositionZ = -1.5f;
             m.TurnRate = 360;
             m.TriggerNumber = 12;
             m.MonsterId = 1001;  // not part of the line
             Data.MonsterTable[2].HitPoints = -1;
         },
         "2.5,3.25,\"Ghoul\",10,50,0.5,3,7,\"GHOULDIES\",2,\"ghoul.wav\",\"\",\"die.wav\",1,0.07,"
         "\"gn.wav\",100,1.5,0.25,4,30000,-1.5,360,12\r\n"
         "0,0,\"\",0,-1,0,0,7,\"\",0,\"\",\"\",\"\",0,0,\"\",0,0,0,0,0,0,0,0\r\n"},
        {"no monsters: an empty file", kMonsterRecords, [] { Monsters(0); }, ""},
        {"object row after the header, its commas inside the quotes", kObjectRecords,
         [] {
             Objects(1);
             ObjectRecord& o = Data.ObjectTable[1];
             o.PositionX = 4;
             o.PositionY = 5.5f;
             o.Name = "Key";
             o.ObjectType = 1;
             o.Value1 = 1002;
             o.Attributes = 2;
             o.SoundWave = "key.wav";
             o.NameWave = "keyname.wav";
             o.Description = "A brass key, old";
             // The header names twelve columns but the line has fifteen fields. Size, Z position
             // and trigger number follow without a heading, here as 0.25,0,0.
             o.Size = 0.25f;
             o.ObjectId = 1001;  // not part of the line
         },
         "\"X\",\"Y\",\"Name\",\"Type\",\"Value 1\",\"Value 2\",\"Attributes\",\"Trigger#\","
         "\"Sound Wave\",\"Name Wave\",\"Description\",\"Monster#\"\r\n"
         "4,5.5,\"Key\",1,1002,0,2,\"\",\"key.wav\",\"keyname.wav\",\"A brass key, old\",0,0.25,"
         "0,0\r\n"},
        {"whole numbers with all their digits, huge ones with an exponent", kObjectRecords,
         [] {
             Objects(1);
             ObjectRecord& o = Data.ObjectTable[1];
             o.PositionX = -0.5f;
             // Negative zero loses its sign and is written as 0.
             o.PositionY = -0.0f;
             o.ObjectType = 9;
             o.Value1 = 100000;
             o.Value2 = 1e20f;
             o.Size = 2000000;
             o.PositionZ = -30000;
         },
         "\"X\",\"Y\",\"Name\",\"Type\",\"Value 1\",\"Value 2\",\"Attributes\",\"Trigger#\","
         "\"Sound Wave\",\"Name Wave\",\"Description\",\"Monster#\"\r\n"
         "-0.5,0,\"\",9,100000,1E+20,0,\"\",\"\",\"\",\"\",0,2000000,-30000,0\r\n"},
        {"no objects: the header alone", kObjectRecords, [] { Objects(0); },
         "\"X\",\"Y\",\"Name\",\"Type\",\"Value 1\",\"Value 2\",\"Attributes\",\"Trigger#\","
         "\"Sound Wave\",\"Name Wave\",\"Description\",\"Monster#\"\r\n"},
        {"trigger row: text, number and unset values, the blank field 11, no source line",
         kTriggerRecords,
         [] {
             // Developer mode and the trace flag are both on and the row has a source line, yet
             // the expected line does not contain it.
             Settings.DeveloperMode = true;
             Data.TraceFlag = 1;
             Triggers(1);
             TriggerRecord& t = Data.TriggerTable[1];
             t.TriggerLine = "IF X THEN NEXT";
             t.TriggerType = 5;
             t.TriggerOwnerKind = 1;
             t.TriggerOwnerId = 2001;
             // A Variant is written by its kind: text in quotes, the number 5.0 as a bare 5.
             // TriggerValue3 is not set, so nothing stands between its commas.
             t.TriggerValue1 = Variant("HELLO");
             t.TriggerValue2 = Variant(5.0);
             t.TriggerNextLabel = "NEXT";
             t.TriggerText1 = "a";
             t.TriggerElseLabel = "ELSEL";
             t.TriggerName = "START";
             t.TriggerNext = 3;
         },
         "5,1,2001,\"HELLO\",5,,\"NEXT\",\"a\",\"\",\"\",\" \",\"ELSEL\",\"START\",3,0\r\n"},
        {"trigger values: whole numbers with all their digits, fractions as they are",
         kTriggerRecords,
         [] {
             Triggers(1);
             TriggerRecord& t = Data.TriggerTable[1];
             t.TriggerType = 12;
             t.TriggerValue1 = Variant(1000000.0);
             t.TriggerValue2 = Variant(-0.25);
             t.TriggerValue3 = Variant::Integer(-200000);
         },
         "12,0,0,1000000,-0.25,-200000,\"\",\"\",\"\",\"\",\" \",\"\",\"\",0,0\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        c.fill();
        EXPECT_EQ(RecordFileText(c.kind), c.want);
    }
}

// The tables are compared through a second export, so the check covers the columns of a record
// line and leaves out others such as MonsterId.
TEST_F(RecordFilesTest, ExportThenImportGivesBackTheSameTables) {
    struct Case {
        const char* name;
        int32_t kind;
        const char* mode;
        std::function<void()> before;  // what the table holds when the file is imported
    };
    // Mode 1 replaces the rows, so it starts from a table of another size: ten monsters must
    // shrink to two, one object must grow to three. Modes 2 and 3 add rows, so they start from
    // none.
    const Case cases[] = {
        {"monsters reloaded over more rows", kMonsterRecords, "1", [] { Monsters(10); }},
        {"monsters appended to an empty table", kMonsterRecords, "3", [] { Monsters(0); }},
        {"monsters reusing into an empty table", kMonsterRecords, "2", [] { Monsters(0); }},
        {"objects reloaded", kObjectRecords, "1", [] { Objects(1); }},
        {"objects appended", kObjectRecords, "3", [] { Objects(0); }},
        {"triggers reloaded", kTriggerRecords, "1", [] { Triggers(4); }},
        {"triggers appended", kTriggerRecords, "3", [] { Triggers(0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        FillTables();
        // An object file starts with its header, which the import reads as one more row.
        const std::string exported = RecordFileText(c.kind);
        // The header is cut off for the import alone. The variable exported keeps it, because the
        // second export writes the header again.
        const std::string rows =
            c.kind == kObjectRecords ? exported.substr(exported.find('\n') + 1) : exported;
        WriteUserFile("records.txt", rows);
        // This changes the tables the text came from, so it has to run after the export.
        c.before();
        Import("records.txt", std::to_string(c.kind), c.mode);
        EXPECT_EQ(RecordFileText(c.kind), exported);
        EXPECT_EQ(LastBox(), "Done.");
    }
}

TEST_F(RecordFilesTest, ReuseFillsFreeRowsFirstThenAppendsWithoutSearching) {
    FillTables();
    const std::string lines = RecordFileText(kObjectRecords);
    WriteUserFile("objects.txt", lines.substr(lines.find('\n') + 1));  // three rows
    Objects(5);
    // An object row is free when its type is 0. Rows 1, 3 and 5 stay in use and rows 2 and 4 are
    // free, so three lines fill two rows and append one: five rows become six.
    for (int32_t r = 1; r <= 5; ++r) Data.ObjectTable[r].ObjectType = r % 2 == 1 ? 7 : 0;
    Import("objects.txt", "2", "2");
    ASSERT_EQ(Data.ObjectCount, 6);
    EXPECT_EQ(Data.ObjectTable[2].Name, "Item, 1");
    EXPECT_EQ(Data.ObjectTable[4].Name, "Item, 2");
    EXPECT_EQ(Data.ObjectTable[6].Name, "Item, 3");
    EXPECT_EQ(Data.ObjectTable[5].ObjectType, 7);

    // Monsters: free rows are those below 0 hit points; once none is left, the rest goes
    // to the end even when an imported row is itself free.
    Fresh();
    FillTables();
    Data.MonsterTable[2].HitPoints = -5;
    const std::string monsters = RecordFileText(kMonsterRecords);
    WriteUserFile("monsters.txt", monsters + monsters);
    // Row 2 at 0 hit points still counts as in use, and row 1 is now the one free row. The file
    // holds four lines: the first goes into row 1, the other three become rows 3 to 5.
    Data.MonsterTable[2].HitPoints = 0;
    Data.MonsterTable[1].HitPoints = -1;
    Import("monsters.txt", "1", "2");
    ASSERT_EQ(Data.MonsterCount, 5);
    EXPECT_EQ(Data.MonsterTable[1].Name, "Ghoul 1");
    EXPECT_EQ(Data.MonsterTable[2].HitPoints, 0);
    EXPECT_EQ(Data.MonsterTable[3].Name, "Ghoul 2");
    // Row 3 is itself free once it is imported. The next line still goes to row 4, so the search
    // for free rows is not taken up again.
    EXPECT_EQ(Data.MonsterTable[3].HitPoints, -5);
    EXPECT_EQ(Data.MonsterTable[4].Name, "Ghoul 1");
    EXPECT_EQ(Data.MonsterTable[5].Name, "Ghoul 2");

    // Triggers are always appended, deleted rows or not.
    Fresh();
    FillTables();
    WriteUserFile("triggers.txt", RecordFileText(kTriggerRecords));
    // Type 0 marks a deleted trigger row. Mode 2 does not refill it, so the two lines become rows
    // 3 and 4.
    Data.TriggerTable[1].TriggerType = 0;
    Import("triggers.txt", "3", "2");
    ASSERT_EQ(Data.TriggerCount, 4);
    EXPECT_EQ(Data.TriggerTable[1].TriggerType, 0);
    EXPECT_EQ(Data.TriggerTable[3].TriggerName, "START");
    // Links are taken over as written: this row still says 1, although the copy of START now sits
    // in row 3.
    EXPECT_EQ(Data.TriggerTable[4].TriggerNext, 1);
}

TEST_F(RecordFilesTest, ImportLeavesTablesAloneUntilItHasTheWholeFile) {
    struct Case {
        const char* name;
        // An empty optional stands for a cancelled box. A list ends where the import is expected
        // to stop asking, as type 4 does before the merge question.
        std::vector<std::optional<std::string>> answers;
        const char* box;  // the last box shown, "" for none
        bool raises;
    };
    // Mode 3.6 is rounded to 4, outside 1 to 3, hence the error box; cut down to 3 it would have
    // been a valid append. A wrong type ends without a box, a missing file raises an error, and an
    // empty file reports Done. but leaves the old rows even on reload.
    const Case cases[] = {
        {"cancelled file name", {std::nullopt}, "", false},
        {"type 4", {"records.txt", "4"}, "", false},
        {"empty type", {"records.txt", ""}, "", false},
        {"merge mode 0", {"records.txt", "1", "0"}, "Bad entry", false},
        {"merge mode 3.6 made whole", {"records.txt", "1", "3.6"}, "Bad entry", false},
        {"missing file, reload", {"nothing.txt", "1", "1"}, "", true},
        {"a name leaving the user folder", {"..", "1", "1"}, "", true},
        {"empty file, reload", {"empty.txt", "1", "1"}, "Done.", false},
    };
    WriteUserFile("records.txt", "9,9,\"New\"\r\n");
    WriteUserFile("empty.txt", "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FillTables();
        const std::string monsters = RecordFileText(kMonsterRecords);
        // LastBox reads the newest box, so a Bad entry left from the case before would fail a case
        // that expects none.
        hp->window.boxes.clear();
        for (const auto& a : c.answers) hp->window.AnswerNextInput(a);
        bool raised = false;
        try {
            ImportRecords();
        } catch (const EngineError& e) {
            raised = true;
            EXPECT_EQ(e.Number, kErrFileNotFound);
        }
        EXPECT_EQ(raised, c.raises);
        EXPECT_EQ(LastBox(), c.box);
        if (std::string(c.box) == "Bad entry") {
            EXPECT_EQ(hp->window.boxes.back().title, "Error.");
        }
        EXPECT_EQ(RecordFileText(kMonsterRecords), monsters);
    }
}

TEST_F(RecordFilesTest, FileNamesLieInTheUserFolderUnlessTheyHoldAPath) {
    WriteUserFile("MyMonsters.txt", "1,2,\"In user folder\"\r\n");
    MakeFolders(root + "elsewhere/");
    WriteAll(root + "elsewhere/Other.txt", "1,2,\"Elsewhere\"\r\n");
    Monsters(0);
    Import("mymonsters.TXT", "1", "3");  // found without regard to case
    // The backslash and the lower-case name must both be resolved to find Other.txt, so the
    // tolerance for letter case holds outside the user folder too.
    std::string windowsPath = root + "elsewhere\\other.txt";
    Import(windowsPath, "1", "3");
    ASSERT_EQ(Data.MonsterCount, 2);
    EXPECT_EQ(Data.MonsterTable[1].Name, "In user folder");
    EXPECT_EQ(Data.MonsterTable[2].Name, "Elsewhere");
    // A blank line is a row too, read with the parser's defaults.
    WriteUserFile("blank.txt", "\r\n");
    Import("blank.txt", "1", "3");
    EXPECT_EQ(Data.MonsterCount, 3);
    // The window keeps the boxes of all three imports in order, so indexes 0 to 2 are the
    // questions of the first one.
    EXPECT_EQ(hp->window.inputBoxes[0].title, "Enter File Name ");
    EXPECT_EQ(hp->window.inputBoxes[0].prompt, "Input File Name: ");
    EXPECT_EQ(hp->window.inputBoxes[1].title, "Enter Import Type");
    EXPECT_EQ(hp->window.inputBoxes[1].prompt,
              "Enter 1 for Monsters,\r\n2 for Objects,\r\n3 for Triggers:");
    EXPECT_EQ(hp->window.inputBoxes[2].title, "Enter Merge type.");
    EXPECT_EQ(hp->window.inputBoxes[2].prompt,
              "Enter 1 for reload, 2 to first reuse deleted records, and 3 to append.");
}

}  // namespace
}  // namespace vorrik
