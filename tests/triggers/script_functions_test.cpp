/*
 * Runs trigger rows of code 40, whose next value picks a script function, through RunTrigger and
 * checks what they leave in variables, Result, the object table and the settings file. Function
 * builds such a row, and the fixture's Run appends it to the trigger table and executes it at
 * once. Variables and stored settings carry over from one Run to the next inside a test, so the
 * order of the calls matters.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/data/definition.h"
#include "engine/shell/settings_store.h"
#include "engine/world/world_state.h"
#include "trigger_fixture.h"

namespace vorrik {
namespace {

using testing::Owned;
using testing::TriggerRow;

// What v2 and v3 mean depends on the code. Function 6 stores v2 itself when v3 is 0 and the
// content of variable v3 otherwise, while function 7 reads a setting into variable v2.
TriggerRecord Function(double code, double v2 = 0, double v3 = 0, const std::string& key = "") {
    TriggerRecord t = TriggerRow(40, code, v2, v3);
    t.TriggerText1 = key;
    return t;
}

class ScriptFunctionsTest : public testing::TriggerTest {
  protected:
    void SetUp() override {
        TriggerTest::SetUp();
        // The settings path is built from this variable, so the store lands below the test's own
        // root. The environment belongs to the whole process, which is why TearDown must unset it
        // again.
        setenv("XDG_CONFIG_HOME", (root + "config").c_str(), 1);
        Shell.Folders.GameFolder = root + "My Game/";
        Def.GameTitle = "Quest/../../etc";
    }
    void TearDown() override {
        unsetenv("XDG_CONFIG_HOME");
        TriggerTest::TearDown();
    }
    void Run(TriggerRecord t, int32_t kind = kSourcePlayer, int32_t source = 0) {
        RunTrigger(Add(std::move(t)), kind, source, 0);
    }
};

TEST_F(ScriptFunctionsTest, SettingsStoreRoundTripsInOneEscapedFile) {
    Var(5) = 12.5;
    Run(Function(6, -5, 0, "KEY1"));
    Run(Function(7, 6, 0, "KEY1"));
    EXPECT_EQ(Var(6), Variant(-5.0));
    // With v2 at 0 and v3 at 5 the value comes from variable 5, so 12.5 replaces the earlier -5.
    Run(Function(6, 0, 5, "KEY1"));
    Run(Function(6, 3, 0, "ODD=KEY\n[X]"));
    Run(Function(7, 6, 0, "KEY1"));
    EXPECT_EQ(Var(6), Variant(12.5));
    Run(Function(7, 7, 0, "NEVER"));
    EXPECT_EQ(Var(7), Variant(0.0));
    Run(Function(7, 8, 0, "ODD=KEY\n[X]"));
    EXPECT_EQ(Var(8), Variant(3.0));
    Run(Function(8, 0, 0, "KEY1"));
    Run(Function(7, 6, 0, "KEY1"));
    EXPECT_EQ(Var(6), Variant(0.0));

    // One file under the game folder's name; the title and keys stay inside it.
    EXPECT_EQ(SettingsStorePath(), root + "config/My Game/settings.ini");
    const std::string file = ReadAll(SettingsStorePath());
    EXPECT_EQ(file, "[Quest%2F..%2F..%2Fetc/UserSettings]\nODD%3DKEY%0A%5BX%5D=3\n");
    // A value changed outside the game to something not numeric reads as 0.
    SaveSetting(Def.GameTitle, "UserSettings", "KEY2", "lots");
    Run(Function(7, 6, 0, "KEY2"));
    EXPECT_EQ(Var(6), Variant(0.0));
}

// A value too long for the settings store is a failing step: nothing is stored, and the
// chain goes on with its next row.
TEST_F(ScriptFunctionsTest, AValueTooLongForTheSettingsStoreIsAFailingStep) {
    Var(5) = Variant(std::string(kMaxSettingBytes + 1, 'x'));
    // The failing row links to row 2, so variable 6 can become 1 only if the chain outlives the
    // failure.
    Add(testing::Linked(Function(6, 0, 5, "BIG"), 2));
    Add(testing::CalcRow(6, "+", 1));
    RunTrigger(1, kSourcePlayer, 0, 0);
    EXPECT_EQ(Var(6), Variant::Single(1));
    EXPECT_EQ(GetSetting(Def.GameTitle, "UserSettings", "BIG", "none"), "none");
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(ScriptFunctionsTest, DistancesAndBearings) {
    World.PlayerX = 5;
    World.PlayerY = 5;
    struct Case {
        double code;
        float x, y, z, facing, result;
    } cases[] = {
        {11, 5, 8, 0, 0, 90},   {11, 9, 5, 0, 0, 0}, {11, 5, 5, 0, 0, 270}, {12, 9, 5, 0, 90, 90},
        {12, 5, 3, 0, 10, 100}, {9, 8, 9, 0, 0, 5},  {9, 5, 5, 7, 0, 0},
    };
    // The player stands at (5,5). Function 11 gives 90 towards larger y, 0 towards larger x and
    // 270 for the same spot. Function 12 fits facing minus bearing: 10 - 270 = -260, which wraps
    // to 100. Function 9 measures in the plane: offsets 3 and 4 give 5, and a height of 7 adds
    // nothing.
    for (const Case& c : cases) {
        Data.MonsterCount = 0;
        const int32_t m = AddMonster(c.x, c.y, c.z);
        World.DirectionFacing = c.facing;
        Run(Owned(Function(c.code), 1, 0), kSourceMonster, m);
        EXPECT_FLOAT_EQ(Triggers.Result, c.result) << c.code << " " << c.x << "," << c.y;
    }
    // With no monster to measure against, Result keeps its value.
    Triggers.Result = 42;
    Run(Owned(Function(9), 1, 0), kSourcePlayer, 0);
    Run(Owned(Function(11), 2, 0), kSourcePlayer, 0);
    EXPECT_EQ(Triggers.Result, 42);
}

TEST_F(ScriptFunctionsTest, DropAllClearAndUnknownFunctions) {
    const int32_t m = AddMonster(3.5f, 4.5f);
    const int32_t carried = AddObject(0, 0);
    const int32_t other = AddObject(1, 1);
    Data.ObjectTable[carried].Attributes = ObjectAttr::kOnMonster;
    Data.ObjectTable[carried].MonsterNumber = m;
    Run(Owned(Function(10), 1, 0), kSourceMonster, m);
    EXPECT_EQ(Data.ObjectTable[carried].PositionX, 3.5f);
    EXPECT_EQ(Data.ObjectTable[carried].Attributes & ObjectAttr::kOnMonster, 0);
    EXPECT_EQ(Data.ObjectTable[other].PositionX, 1.0f);

    Var(1) = 4.0;
    Var(1000) = Variant("x");
    Var(260) = 9.0;
    Triggers.EventTimers[3] = EventTimerSlot{12, 2, kSourceMonster, 1, 0, 0};
    Run(Function(13));
    Run(Function(14));
    EXPECT_EQ(Var(1), Variant::Integer(0));
    EXPECT_EQ(Var(1000), Variant::Integer(0));
    // Functions 13 and 14 clear the user variables, but 260 lies in the range bound to engine
    // values and keeps its content.
    EXPECT_EQ(Var(260), Variant(9.0));
    EXPECT_EQ(Triggers.EventTimers[3].Trigger, 0);
    EXPECT_EQ(Triggers.EventTimers[3].DueTime, 1000000.0f);
    EXPECT_EQ(Triggers.EventTimers[3].SourceKind, kSourceMonster);

    Var(1) = 4.0;
    Run(Function(15));
    EXPECT_EQ(Var(1), Variant(4.0));
    EXPECT_TRUE(Boxes().empty());
}

}  // namespace
}  // namespace vorrik
