/*
 * Checks how a line of comma-separated text becomes a monster, object or trigger row. GetParam
 * cuts one field off the left of the caller's string at each call, so fields have to be asked for
 * in column order, and the row parsers are tested for the same rules on quotes, defaults and colon
 * lines. Rows live in the global Data tables, which must be sized before a line is parsed into
 * them. The last test counts the columns of each layout and sends a row through writer and reader.
 */
#include "engine/data/record_lines.h"

#include <vector>

#include "engine/data/data_state.h"
#include "engine/data/level_file.h"
#include "engine/data/record_columns.h"
#include "engine/data/table_ops.h"
#include "engine_test.h"

namespace vorrik {
namespace {

using RecordLinesTest = testing::EngineTest;

// One GetParam call. Kind S asks for text and V for a number, but the result is a string for both.
// The default & marks a required field.
struct Call {
    const char* kind;
    const char* defaultText;
    const char* want;
};

struct GetParamCase {
    const char* name;
    const char* line;
    std::vector<Call> calls;
    const char* restAfter;  // the caller's line after the last call
};

TEST_F(RecordLinesTest, GetParamTakesFieldsFromTheLeft) {
    // In the first case 3, the empty field and 5 are taken in turn. The empty field exists, so its
    // default 9 is not used; the fourth call finds nothing left and does get 9. A number default
    // is itself cut at the comma: 1,2 returns 1 and leaves 2 in the line, while the text default
    // x,y comes back whole.
    const GetParamCase cases[] = {
        {"empty field is not defaulted",
         "3,,5",
         {{"V", "9", "3"}, {"V", "9", ""}, {"V", "9", "5"}, {"V", "9", "9"}, {"V", "", ""}},
         ""},
        {"blanks trimmed at the ends only", "  a b ,c  ", {{"S", "", "a b "}, {"S", "", "c"}}, ""},
        {"quoted field holds commas", "\"a,b\",7", {{"S", "", "a,b"}, {"V", "", "7"}}, ""},
        {"text after the closing quote dropped",
         "\"ab\"xy,7",
         {{"S", "", "ab"}, {"V", "", "7"}},
         ""},
        {"quoted comma field at the end", "\"a,b\"", {{"S", "", "a,b"}, {"S", "dflt", "dflt"}}, ""},
        {"text default keeps its comma", "", {{"S", "x,y", "x,y"}, {"S", "", ""}}, ""},
        {"value default is split like a field", "", {{"V", "1,2", "1"}}, "2"},
        {"colon line is never consumed",
         " :abc,1",
         {{"V", "5", ""}, {"S", "d", ""}, {"V", "&", ""}},
         ":abc,1"},
        {"unclosed quote keeps the rest of the line",
         "\"abc,1",
         {{"S", "", ""}, {"S", "", "abc"}, {"V", "", "1"}},
         ""},
        {"required field present", "4", {{"V", "&", "4"}}, ""},
        {"tabs are data",
         " \tx\t ,\t,\t",
         {{"S", "", "\tx\t "}, {"S", "", "\t"}, {"S", "d", "\t"}},
         ""},
        {"a tab before the colon is data", "\t:abc", {{"S", "", "\t:abc"}}, ""},
    };
    for (const GetParamCase& c : cases) {
        // The calls of a case share this one string, because what a call leaves over is the input
        // of the next.
        std::string line = c.line;
        for (const Call& call : c.calls)
            EXPECT_EQ(GetParam(line, call.kind, 1, call.defaultText), call.want) << c.name;
        EXPECT_EQ(line, c.restAfter) << c.name;
    }
}

TEST_F(RecordLinesTest, GetParamLogsMissingFieldsAndUnmatchedQuotes) {
    std::string line = "";
    // The line has run out and the field is required, so the result is empty and line number 12 is
    // logged. The log has two blanks before 12 and one before -3, since the place of the sign is
    // kept.
    EXPECT_EQ(GetParam(line, "V", 12, "&"), "");
    line = "5, \"open, end";
    // This call takes the 5 and logs nothing. It leaves the unclosed quote at the front for the
    // next call, which logs the rest of the line without the quote.
    GetParam(line, "V", -3, "");
    EXPECT_EQ(GetParam(line, "S", -3, ""), "");
    EXPECT_EQ(ReadAll(Shell.Folders.UserFolder + "error.log"),
              "Error----\r\n"
              "Error found in level input file on line number  12.\r\n"
              "Too few parameters or missing parameter\r\n"
              "Error----\r\n"
              "Error found in level input file on line number -3.\r\n"
              "Unmatching quotes in open, end\r\n");
}

// Row 1 is the one valid row of each table after this, which the error test relies on when it
// parses into row 2.
void OneRowEach() {
    Data.MonsterCount = Data.ObjectCount = Data.TriggerCount = 1;
    ResizeMonsterTable(1);
    ResizeObjectTable(1);
    ResizeTriggerTable(1);
}

TEST_F(RecordLinesTest, AMonsterLineFillsTwentyFourFieldsAndLeavesTheRest) {
    OneRowEach();
    // These two columns are not part of a record line. They get values a parse would not produce,
    // so the checks at the end show that it left them alone.
    Data.MonsterTable[1].MonsterId = 3007;
    Data.MonsterTable[1].DeathTime = kNoDeathPending;
    ParseMonsterLine(1,
                     "1.5,2.25,\"Orc, big\",10,2.5,0.3,6,77,orcTrig,3,orc.wav,ow.wav,die.wav,0.5,"
                     "0.4,sayorc.wav,50,2,0.75,129,12,1.5,90,8",
                     1);
    const MonsterRecord& m = Data.MonsterTable[1];
    EXPECT_EQ(m.PositionX, 1.5f);
    EXPECT_EQ(m.PositionY, 2.25f);
    EXPECT_EQ(m.Name, "Orc, big");
    EXPECT_EQ(m.HitPower, 10);
    EXPECT_EQ(m.HitPoints, 2);  // 2.5 rounds to the even neighbour
    EXPECT_EQ(m.Speed, 0.3f);
    EXPECT_EQ(m.Attributes, 6);
    // Field 8 is stored once in Data and not in the row, so the last line parsed decides its
    // value.
    EXPECT_EQ(Data.MonsterSpareValue, 77);
    EXPECT_EQ(m.TriggerName, "orcTrig");
    EXPECT_EQ(m.Weapon, 3);
    EXPECT_EQ(m.SoundWave, "orc.wav");
    EXPECT_EQ(m.HitWave, "ow.wav");
    EXPECT_EQ(m.DeathWave, "die.wav");
    EXPECT_EQ(m.PresenceChance, 0.5f);
    EXPECT_EQ(m.Size, 0.4f);
    EXPECT_EQ(m.NameWave, "sayorc.wav");
    EXPECT_EQ(m.DetectDistance, 50);
    EXPECT_EQ(m.HitFrequency, 2);
    EXPECT_EQ(m.HitProbability, 0.75f);
    EXPECT_EQ(m.MovementFlags, 129);
    EXPECT_EQ(m.AmmoCount, 12);
    EXPECT_EQ(m.PositionZ, 1.5f);
    EXPECT_EQ(m.TurnRate, 90);
    EXPECT_EQ(m.TriggerNumber, 8);
    EXPECT_EQ(m.MonsterId, 3007);
    EXPECT_EQ(m.DeathTime, kNoDeathPending);
}

TEST_F(RecordLinesTest, AMonsterLineCutShortTakesTheDefaults) {
    OneRowEach();
    // The line stops after its eleventh field, the sound wave. The thirteen columns behind it take
    // their defaults, which are not all zero: 30000 for ammunition, 360 for the turn rate.
    ParseMonsterLine(1, "1,2,Rat,1,3,0.1,0,0,,2,squeak.wav", 1);
    const MonsterRecord& m = Data.MonsterTable[1];
    EXPECT_EQ(m.SoundWave, "squeak.wav");
    EXPECT_EQ(m.HitWave, "");
    EXPECT_EQ(m.DeathWave, "");
    EXPECT_EQ(m.PresenceChance, 0);
    EXPECT_EQ(m.Size, 0.07f);
    // The missing name wave is derived from the sound wave by putting an n in front, so squeak.wav
    // must be read before it.
    EXPECT_EQ(m.NameWave, "nsqueak.wav");
    EXPECT_EQ(m.DetectDistance, 100);
    EXPECT_EQ(m.HitFrequency, 1);
    EXPECT_EQ(m.HitProbability, 1);
    EXPECT_EQ(m.MovementFlags, 0);
    EXPECT_EQ(m.AmmoCount, 30000);
    EXPECT_EQ(m.PositionZ, 0);
    EXPECT_EQ(m.TurnRate, 360);
    EXPECT_EQ(m.TriggerNumber, 0);
}

TEST_F(RecordLinesTest, AColonLineGivesEveryFieldEmptyWithoutDefaults) {
    OneRowEach();
    // The columns start with values other than zero, so the zeros below must come from the parse.
    // A turn rate of 0 instead of 360 shows that the defaults were not used.
    Data.MonsterTable[1] =
        MonsterRecord{{.HitPoints = 5, .TurnRate = 9, .Size = 1, .SoundWave = "x"}};
    ParseMonsterLine(1, ":comment", 1);
    EXPECT_EQ(Data.MonsterTable[1].HitPoints, 0);
    EXPECT_EQ(Data.MonsterTable[1].TurnRate, 0);
    EXPECT_EQ(Data.MonsterTable[1].Size, 0);
    EXPECT_EQ(Data.MonsterTable[1].NameWave, "");
}

TEST_F(RecordLinesTest, ObjectAndTriggerLinesFillTheirColumns) {
    OneRowEach();
    Data.ObjectTable[1].ObjectId = 1002;
    // Twelve fields are given, so size, Z position and trigger number fall back to 0. The second
    // object line has all fifteen.
    ParseObjectLine(1, "3.5,4.5,Key,7,1.5,2,514,keyTrig,key.wav,saykey.wav,\"A key, old\",2", 1);
    const ObjectRecord& o = Data.ObjectTable[1];
    EXPECT_EQ(o.PositionX, 3.5f);
    EXPECT_EQ(o.PositionY, 4.5f);
    EXPECT_EQ(o.Name, "Key");
    EXPECT_EQ(o.ObjectType, 7);
    EXPECT_EQ(o.Value1, 1.5f);
    EXPECT_EQ(o.Value2, 2);
    EXPECT_EQ(o.Attributes, 514);
    EXPECT_EQ(o.TriggerName, "keyTrig");
    EXPECT_EQ(o.SoundWave, "key.wav");
    EXPECT_EQ(o.NameWave, "saykey.wav");
    EXPECT_EQ(o.Description, "A key, old");
    EXPECT_EQ(o.MonsterNumber, 2);
    EXPECT_EQ(o.Size, 0);
    EXPECT_EQ(o.PositionZ, 0);
    EXPECT_EQ(o.TriggerNumber, 0);
    EXPECT_EQ(o.ObjectId, 1002);
    ParseObjectLine(1, "0,0,,2,0,0,0,,,,,0,0.25,1.5,6", 1);
    EXPECT_EQ(o.Size, 0.25f);
    EXPECT_EQ(o.PositionZ, 1.5f);
    EXPECT_EQ(o.TriggerNumber, 6);

    Data.TriggerTable[1].TriggerOwnerIndex = 4;
    ParseTriggerLine(1,
                     "12,1,3007,-2.5,abc,1e2,\"nxt\",\"say, hi\",\"b\",\"c\",\" \",\"els\","
                     "\"start\",7,9",
                     1);
    const TriggerRecord& t = Data.TriggerTable[1];
    EXPECT_EQ(t.TriggerType, 12);
    EXPECT_EQ(t.TriggerOwnerKind, 1);
    EXPECT_EQ(t.TriggerOwnerId, 3007);
    EXPECT_EQ(t.TriggerValue1, Variant(-2.5));
    // Text without quotes that is no number, here abc, becomes 0 in a value column, while 1e2 is
    // read as 100.
    EXPECT_EQ(t.TriggerValue2, Variant(0.0));
    EXPECT_EQ(t.TriggerValue3, Variant(100.0));
    EXPECT_EQ(t.TriggerNextLabel, "nxt");
    EXPECT_EQ(t.TriggerText1, "say, hi");
    EXPECT_EQ(t.TriggerText2, "b");
    EXPECT_EQ(t.TriggerText3, "c");
    EXPECT_EQ(t.TriggerElseLabel, "els");
    EXPECT_EQ(t.TriggerName, "start");
    EXPECT_EQ(t.TriggerNext, 7);
    EXPECT_EQ(t.TriggerElse, 9);
    EXPECT_EQ(t.TriggerOwnerIndex, 4);
    // A short line resets the columns it does not reach: the name start and the link 7 from the
    // line before are gone.
    ParseTriggerLine(1, "5", 1);
    EXPECT_EQ(t.TriggerType, 5);
    EXPECT_EQ(t.TriggerName, "");
    EXPECT_EQ(t.TriggerNext, 0);
}

TEST_F(RecordLinesTest, RecordLinesRaiseErrorsForMissingRowsAndOversizedNumbers) {
    OneRowEach();
    try {
        ParseObjectLine(2, "1,2", 1);
        ADD_FAILURE() << "no error";
    } catch (const EngineError& e) {
        EXPECT_EQ(e.Number, kErrSubscript);
    }
    // 3e10 in field 4 is past the 32-bit integer limit of 2147483647, and 1e39 in field 6 is past
    // the float limit of about 3.4e38. Both must raise an error instead of being stored.
    for (const char* line : {"1,2,x,3e10", "1,2,x,1,1,1e39"}) {
        try {
            ParseMonsterLine(1, line, 1);
            ADD_FAILURE() << line;
        } catch (const EngineError& e) {
            EXPECT_EQ(e.Number, kErrOverflow) << line;
        }
    }
}

// Every operation walks the one column list of its record: the record lines and the
// saved games' runtime lines have the layout of the level file.
TEST_F(RecordLinesTest, TheColumnListsHoldTheFileLayouts) {
    // Each column carries flags for the layouts it belongs to. Counting those with the given flag
    // catches a column added to a layout or dropped from it.
    auto count = [](auto record, unsigned use) {
        int n = 0;
        ForEachColumn(&record, [&](const auto& c) { n += c.Has(use) ? 1 : 0; });
        return n;
    };
    EXPECT_EQ(count(MonsterRecord{}, kInRecordLine), 24);
    EXPECT_EQ(count(ObjectRecord{}, kInRecordLine), 15);
    EXPECT_EQ(count(TriggerRecord{}, kInRecordLine), 15);
    EXPECT_EQ(count(MonsterRecord{}, kInRuntimeLine), 11);
    EXPECT_EQ(count(ObjectRecord{}, kInRuntimeLine), 8);

    // A row written and read back through the list is the same row.
    ResizeMonsterTable(2);
    MonsterRecord& m = Data.MonsterTable[1];
    m.PositionX = 2.5f;
    m.Name = "Orc, the \"big\"";
    m.HitPoints = 7;
    m.SoundWave = "orc.wav";
    // An empty name wave is written as an empty field, which is not defaulted on reading. Were the
    // field missing, the row would come back with norc.wav.
    m.NameWave = "";
    m.TurnRate = 90;
    m.TriggerNumber = -1;
    m.Direction = 270;
    m.Work2 = 1.5f;
    LevelWriter w;
    WriteRecordLine(w, m);
    WriteRuntimeLine(w, m);
    LevelReader r(w.Text());
    MonsterRecord& back = Data.MonsterTable[2];
    // The reader has to follow the order of the writer: the record line first, then the runtime
    // line, which brings back Direction and Work2.
    ParseRecordLine(back, r.ReadParsedLine(), 1);
    ReadRuntimeLine(r, back);
    MonsterRecord expected = m;
    expected.Name = "Orc, the 'big'";  // a text item cannot hold a double quote
    EXPECT_TRUE(back == expected);
}

}  // namespace
}  // namespace vorrik
