/*
 * Checks the trace that trigger runs write to debug.dat in the user folder. A row of type 36
 * opens, appends to or closes it, and opening sets Triggers.DebugLevel from the startup default,
 * so a test must choose that default before the row runs. Later runs add lines according to the
 * level and Data.TraceFlag, and the tests compare the whole file.
 */
#include "engine/triggers/trace.h"

#include <gtest/gtest.h>

#include "engine/base/random.h"
#include "engine/shell/shell_state.h"
#include "engine/world/world_state.h"
#include "trigger_fixture.h"

namespace vorrik {
namespace {

using testing::CalcRow;
using testing::IfRow;
using testing::Linked;
using testing::Owned;
using testing::TriggerRow;

// Both texts end up in messages: " 3 Div" and "CALC VAR2 / 0" form the end of the division box.
TriggerRecord Named(TriggerRecord t, const std::string& name, const std::string& line) {
    t.TriggerName = name;
    t.TriggerLine = line;
    return t;
}

class TraceTest : public testing::TriggerTest {
  protected:
    void SetUp() override {
        TriggerTest::SetUp();
        Settings.DeveloperMode = true;
        Shell.Startup.DefaultDebugLevel = 3;
    }
    // Tests also call this while the trace is open, so they rely on lines reaching the file at
    // once.
    std::string Trace() { return ReadAll(Shell.Folders.UserFolder + "debug.dat"); }
    // A run that opens (1), appends to (2) or closes (0) the trace.
    void Debug(int option) {
        Data.TriggerTable[debugRow].TriggerValue1 = option;
        RunTrigger(debugRow, kSourceNone, 0, 0);
    }
    // Each test must add its type 36 row and store the number here before calling Debug. That row
    // comes first, which makes the row under test number 2.
    int32_t debugRow = 0;
};

// Links are plain row numbers, so the order of the Add calls matters. Row 2 makes variable 1 equal
// 5, the test 5 < 3 in row 3 fails and takes the else link to 4, and the division by zero there
// does not stop the chain. It goes on through 5 and 6 to row 7, which closes the trace, hence
// level 0 afterwards.
TEST_F(TraceTest, TracedRunMatchesTheGoldenFile) {
    Data.TraceFlag = 1;
    // The run below passes 128, which is bit 7 alone, the bit that gets a name here.
    Up.TraceAttributeName = [](int32_t kind, int32_t bit) {
        return std::string(kind == 1 && bit == 7 ? "TriggerWhenDead" : "?");
    };
    AddMonster(1, 1);
    AddMonster(1, 1);
    AddMonster(4.256f, 7.5f);
    AddObject(2, 2);
    Var(2) = 7.0;
    const int32_t open = Add(TriggerRow(36, 1));
    Add(Named(Linked(Owned(CalcRow(1, "+", 5), 1, 3003), 3), " 3 Add", "CALC VAR1 + 5"));
    Add(Named(Linked(IfRow(1, "<_", 3), 6, 4), " 3 Check", "IF VAR1 < 3 THEN LOW ELSE HIGH"));
    Add(Named(Linked(Owned(CalcRow(2, "/", 0), 2, 3001), 5), " 3 Div", "CALC VAR2 / 0"));
    TriggerRecord join = Linked(CalcRow(3, "\\", 0), 6);
    join.TriggerText1 = "ab";
    Add(Named(join, " 3 Join", "CALC VAR3 \\ \"ab\""));
    Add(Named(Linked(CalcRow(4, "#", -2.25), 7), " 3 Floor", "CALC VAR4 # -2.25"));
    Add(Named(TriggerRow(36, 0), " 3 Close", "DEBUG CLOSE"));

    RunTrigger(open, kSourceNone, 0, 0);
    EXPECT_EQ(Triggers.DebugLevel, 3);
    RunTrigger(2, kSourceMonster, 3, 128);
    EXPECT_EQ(Triggers.DebugLevel, 0);
    EXPECT_EQ(Trace(),
              ReadAll(std::string(VORRIK_SOURCE_DIR) + "/tests/triggers/trace_golden.dat"));
    ASSERT_EQ(Boxes().size(), 1u);  // the division by zero
    EXPECT_EQ(Boxes()[0].text, "Division by zero in line  3 Div CALC VAR2 / 0");
}

// Variable 1 is empty, so the condition fails and, without an else link, row 3 is not reached. The
// three sources differ in their heading: the player's position, a region at 0, 0, and none at all.
TEST_F(TraceTest, LevelsAndFlagsChooseTheLines) {
    debugRow = Add(TriggerRow(36, 1));
    Add(Linked(IfRow(1, "=_", 1), 3));  // fails
    Add(TriggerRow(100));
    World.PlayerX = 0.25f;
    World.PlayerY = 12;
    Shell.Startup.DefaultDebugLevel = 2;
    Debug(1);
    RunTrigger(2, kSourcePlayer, 0, 0);
    RunTrigger(2, kSourcePlace, 0, 0);
    RunTrigger(2, kSourceNone, 0, 0);
    // No name lines without the trace flag, no value lines below level 3.
    EXPECT_EQ(Trace(),
              "***Triggered by player at  .25,  12\r\nFailure condition.\r\n"
              "***Triggered by Region at  0,  0\r\nFailure condition.\r\n"
              "Failure condition.\r\n");
    Debug(0);
    const std::string closed = Trace();
    RunTrigger(2, kSourcePlayer, 0, 0);  // level 0: nothing, whatever the flag says
    Data.TraceFlag = 1;
    RunTrigger(2, kSourcePlayer, 0, 0);
    EXPECT_EQ(Trace(), closed);
}

TEST_F(TraceTest, LargeWholeNumbersKeepAllTheirDigits) {
    debugRow = Add(TriggerRow(36, 1));
    // The "val" line shows this row's three values: target 1, literal 1 and variable 0.
    Add(CalcRow(1, "+", 1));
    Var(1) = 99999.0;
    Shell.Startup.DefaultDebugLevel = 3;
    Debug(1);
    RunTrigger(2, kSourcePlayer, 0, 0);
    EXPECT_EQ(Trace(),
              "***Triggered by player at  0,  0\r\n"
              " val 1  1  val 2  1  val 3  0 \r\n"
              "*Calc: 100000 = 99999 + 1\r\n");
}

// The old line tells the options apart: append (2) keeps it, while new (1) empties the file even
// when the trace is already open. Option 3 changes nothing.
TEST_F(TraceTest, DebugRowOpensAppendsAndClosesOnlyInDesignerMode) {
    debugRow = Add(TriggerRow(36, 1));
    WriteAll(Shell.Folders.UserFolder + "debug.dat", "old\r\n");
    Settings.DeveloperMode = false;
    Debug(1);
    EXPECT_EQ(Triggers.DebugLevel, 0);
    Settings.DeveloperMode = true;
    Debug(0);  // closing a closed trace does nothing
    EXPECT_EQ(Triggers.DebugLevel, 0);

    Debug(2);  // append keeps the old lines
    EXPECT_EQ(Triggers.DebugLevel, 3);
    TraceLine("more");
    EXPECT_EQ(Trace(), "old\r\nmore\r\n");
    Shell.Startup.DefaultDebugLevel = 1;
    Debug(2);  // already open: not even the level changes
    EXPECT_EQ(Triggers.DebugLevel, 3);
    Debug(1);  // new: emptied, restarted at the default level
    EXPECT_EQ(Triggers.DebugLevel, 1);
    EXPECT_EQ(Trace(), "");
    Debug(3);
    EXPECT_EQ(Triggers.DebugLevel, 1);
    Debug(0);
    EXPECT_EQ(Triggers.DebugLevel, 0);
    EXPECT_TRUE(Boxes().empty());
}

// A failed open must leave the level at 0, or later runs would try to write to a trace that is not
// there.
TEST_F(TraceTest, TraceThatCannotOpenStaysOffWithOneBox) {
    debugRow = Add(TriggerRow(36, 1));
    Shell.Folders.UserFolder = root + "missing/";
    Debug(1);
    EXPECT_EQ(Triggers.DebugLevel, 0);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].title, "Error! ");
    EXPECT_EQ(Boxes()[0].text, "Path/File access error in line ");
}

// A number that is not negative gets a blank in place of the sign, and the zero before the decimal
// point is dropped. TracePrintedValue adds a blank after numbers, but passes text through
// unchanged and turns an empty value into empty text.
TEST_F(TraceTest, NumberTextsOfTheTrace) {
    EXPECT_EQ(TraceNumberText(5), " 5");
    EXPECT_EQ(TraceNumberText(-2.5), "-2.5");
    EXPECT_EQ(TraceNumberText(0.25), " .25");
    EXPECT_EQ(TraceNumberText(-0.5), "-.5");
    // Whole numbers keep all their digits, small ones their decimals.
    EXPECT_EQ(TraceNumberText(100000), " 100000");
    EXPECT_EQ(TraceNumberText(-25000000), "-25000000");
    EXPECT_EQ(TraceNumberText(0.00001), " .00001");
    EXPECT_EQ(TracePrintedValue(Variant(100000.0)), " 100000 ");
    EXPECT_EQ(TracePrintedValue(Variant(0.1)), " .1 ");
    EXPECT_EQ(TracePrintedValue(Variant::Single(-1e7f)), "-10000000 ");
    EXPECT_EQ(TracePrintedValue(Variant(0.0)), " 0 ");
    EXPECT_EQ(TracePrintedValue(Variant(1.5)), " 1.5 ");
    EXPECT_EQ(TracePrintedValue(Variant("x y")), "x y");
    EXPECT_EQ(TracePrintedValue(Variant()), "");
    Shell.Startup.DecimalComma = true;
    EXPECT_EQ(TracePrintedValue(Variant(-0.75)), "-,75 ");
}

}  // namespace
}  // namespace vorrik
