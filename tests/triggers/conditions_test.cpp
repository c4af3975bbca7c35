/*
 * Calls the behaviours of condition and variable rows directly, without running a chain, and
 * checks the verdict each leaves in the run. The helper clears only that verdict before a call:
 * the triggering monster and object, the attribute and the work value stay as earlier steps left
 * them, so the steps inside a test depend on their order. GoogleTest builds a new fixture for each
 * test, so the run itself starts afresh there.
 */
#include "engine/triggers/conditions.h"

#include "engine/shell/shell_state.h"
#include "engine/triggers/arithmetic.h"
#include "engine/triggers/trace.h"

#include <gtest/gtest.h>

#include "engine/base/random.h"
#include "engine/data/definition.h"
#include "engine/world/world_state.h"
#include "trigger_fixture.h"

namespace vorrik {
namespace {

using testing::IfRow;
using testing::Owned;
using testing::TriggerRow;

// kNoDecision is also what Test writes before the call, so getting it back means the row set no
// verdict.
constexpr int32_t kNoDecision = 0, kHeld = 1, kFailed = 2;

class ConditionTest : public testing::TriggerTest {
  protected:
    int32_t Test(RowBehaviour behaviour, TriggerRecord row) {
        run.ConditionResult = 0;
        behaviour(run, row);
        return run.ConditionResult;
    }
    TriggerRun run;
};

// A row holds when its mask and the tested word share at least one bit. For a monster the last
// number picks the word: 0 the attributes, -1 the movement flags. For an object -1 still reads the
// attributes.
TEST_F(ConditionTest, IfAttributeTestsTheAttributeOrMovementWord) {
    const int32_t m = AddMonster(1, 1);
    Data.MonsterTable[m].Attributes = 128;
    Data.MonsterTable[m].MovementFlags = 4;
    const int32_t o = AddObject(1, 1);
    Data.ObjectTable[o].Attributes = 2;
    const TriggerRecord monsterAttr = Owned(TriggerRow(4, 128, 0, 0), 1, 0);
    const TriggerRecord monsterMove = Owned(TriggerRow(4, 4, 0, -1), 1, 0);
    const TriggerRecord moveBitInAttributes = Owned(TriggerRow(4, 128, 0, -1), 1, 0);
    // The mask is 10 and the attributes are 2, so one common bit is enough; with the 4 set further
    // down, nothing is shared.
    const TriggerRecord objectAttr = Owned(TriggerRow(4, 2 | 8, 0, -1), 2, 0);

    EXPECT_EQ(Test(IfAttributeRow, monsterAttr), kNoDecision);  // no monster: no decision
    EXPECT_EQ(Test(IfAttributeRow, objectAttr), kNoDecision);
    run.TriggeringMonster = m;
    run.TriggeringObject = o;
    EXPECT_EQ(Test(IfAttributeRow, monsterAttr), kHeld);
    EXPECT_EQ(Test(IfAttributeRow, monsterMove), kHeld);
    EXPECT_EQ(Test(IfAttributeRow, moveBitInAttributes), kFailed);
    EXPECT_EQ(Test(IfAttributeRow, objectAttr), kHeld);
    Data.ObjectTable[o].Attributes = 4;
    EXPECT_EQ(Test(IfAttributeRow, objectAttr), kFailed);
    // A stale row beyond the table reads nothing and counts as held.
    run.TriggeringMonster = 7;
    EXPECT_EQ(Test(IfAttributeRow, monsterMove), kHeld);
}

TEST_F(ConditionTest, IfCellStatusTestsTheSourceCellOrAGivenOne) {
    Data.LevelMap.Allocate(6, 5);
    Data.LevelMap(4, 1) = 1 | 32;  // a wall that carries a region bit too
    Data.LevelMap(2, 3) = 64;
    // Positions count from 0 and cells from 1, so 3.99 falls in column 4 and 0.2 in row 1. Rows
    // that give 0, 0 as their cell test this one.
    run.TriggeringX = 3.99f;
    run.TriggeringY = 0.2f;
    EXPECT_EQ(Test(IfCellStatusRow, TriggerRow(5, 1, 0, 0)), kHeld);
    EXPECT_EQ(Test(IfCellStatusRow, TriggerRow(5, 2 | 32, 0, 0)), kHeld);
    EXPECT_EQ(Test(IfCellStatusRow, TriggerRow(5, 64, 0, 0)), kFailed);
    EXPECT_EQ(Test(IfCellStatusRow, TriggerRow(5, 64, 2, 3)), kHeld);
    // Given cell numbers are rounded to the nearest whole number, halves to the even one: 2.5
    // becomes 2, but 3.5 becomes 4.
    EXPECT_EQ(Test(IfCellStatusRow, TriggerRow(5, 64, 2.5, 3.4)), kHeld);  // column 2, row 3
    EXPECT_EQ(Test(IfCellStatusRow, TriggerRow(5, 64, 3.5, 3)), kFailed);  // column 4
    EXPECT_EQ(Test(IfCellStatusRow, TriggerRow(5, 64, 9, 9)), kHeld);      // outside: held
    // A source position that a script put beyond every cell number: a failing step, held.
    for (float far : {3e38f, -3e38f}) {
        run.TriggeringX = far;
        EXPECT_EQ(Test(IfCellStatusRow, TriggerRow(5, 64, 0, 0)), kHeld) << far;
    }
}

TEST_F(ConditionTest, IfExistsNeedsHitPointsOrAnObjectTypeBelowFifty) {
    const int32_t m = AddMonster(1, 1);
    const int32_t o = AddObject(1, 1);
    const TriggerRecord monster = Owned(TriggerRow(6), 1, 0);
    const TriggerRecord object = Owned(TriggerRow(6), 2, 0);
    // Having no triggering monster or object is a failure here, not an open decision as in the
    // attribute test.
    EXPECT_EQ(Test(IfExistsRow, monster), kFailed);
    EXPECT_EQ(Test(IfExistsRow, object), kFailed);
    run.TriggeringMonster = m;
    run.TriggeringObject = o;
    struct Case {
        int32_t value;
        int32_t monster, object;
    };
    // Each value serves both as hit points and as object type. 49 and 50 lie on either side of the
    // upper limit, which applies to objects only; 0 and -1 fail for both.
    for (const Case& c : {Case{1, kHeld, kHeld}, Case{0, kFailed, kFailed}, Case{49, kHeld, kHeld},
                          Case{50, kHeld, kFailed}, Case{-1, kFailed, kFailed}}) {
        SCOPED_TRACE(c.value);
        Data.MonsterTable[m].HitPoints = c.value;
        Data.ObjectTable[o].ObjectType = c.value;
        EXPECT_EQ(Test(IfExistsRow, monster), c.monster);
        EXPECT_EQ(Test(IfExistsRow, object), c.object);
    }
    run.TriggeringObject = 4;  // beyond the table: a failing step, held
    EXPECT_EQ(Test(IfExistsRow, object), kHeld);
}

TEST_F(ConditionTest, IfRandomHoldsWithItsProbabilityAndLeavesItInWorkValue) {
    SeedRandom(11);
    int held = 0;
    for (int i = 0; i < 400; ++i) {
        EXPECT_EQ(Test(IfRandomRow, TriggerRow(15, 1)), kHeld);
        held += Test(IfRandomRow, TriggerRow(15, 0.5)) == kHeld;
    }
    // At probability 0.5, 400 draws hold 200 times on average with a standard deviation of 10, so
    // both limits lie five deviations out.
    EXPECT_GT(held, 150);
    EXPECT_LT(held, 250);
    Test(IfRandomRow, TriggerRow(15, 0.3));
    EXPECT_EQ(run.WorkValue, Variant::Single(0.3f));
    Var(7) = 2.0;
    // A negative probability names a variable, here 7. Its 2.0 is more than certainty, so the row
    // holds, and WorkValue receives it without a cut to 1.
    EXPECT_EQ(Test(IfRandomRow, TriggerRow(15, -7)), kHeld);
    EXPECT_EQ(run.WorkValue, Variant(2.0));
    Var(7) = Variant("often");
    EXPECT_EQ(Test(IfRandomRow, TriggerRow(15, -7)), kFailed);
}

TEST_F(ConditionTest, IfCharacterProximityIsStrictForMonstersAndNotForObjects) {
    World.PlayerX = 1.5f;
    World.PlayerY = 1.5f;
    const int32_t m = AddMonster(4.0f, 1.5f);
    Data.MonsterTable[m].Size = 0.5f;
    const int32_t o = AddObject(4.0f, 1.5f);
    Data.ObjectTable[o].Size = 0.5f;
    const int32_t overhead = AddObject(1.5f, 1.5f, 2);
    Data.ObjectTable[overhead].Size = 0.1f;
    run.TriggeringMonster = m;
    run.TriggeringObject = o;
    // The centres are 2.5 apart and the size of 0.5 leaves exactly 2. A monster must be nearer
    // than the range, so 2 fails and 2.01 holds; an object may be exactly at it.
    EXPECT_EQ(Test(IfCharacterProximityRow, Owned(TriggerRow(20, 2), 1, 0)), kFailed);
    EXPECT_EQ(Test(IfCharacterProximityRow, Owned(TriggerRow(20, 2.01), 1, 0)), kHeld);
    EXPECT_EQ(Test(IfCharacterProximityRow, Owned(TriggerRow(20, 2), 2, 0)), kHeld);
    EXPECT_EQ(Test(IfCharacterProximityRow, Owned(TriggerRow(20, 1.9), 2, 0)), kFailed);
    Def.Use3DDistances = true;
    run.TriggeringObject = overhead;  // height counts only for 3-D positioned objects
    EXPECT_EQ(Test(IfCharacterProximityRow, Owned(TriggerRow(20, 0), 2, 0)), kHeld);
    // Bit 22 marks the object as 3-D positioned, so its height now counts and range 0 no longer
    // reaches it, though it shares the player's column and row.
    Data.ObjectTable[overhead].Attributes = 1 << 22;
    EXPECT_EQ(Test(IfCharacterProximityRow, Owned(TriggerRow(20, 0), 2, 0)), kFailed);
    run.TriggeringMonster = 0;
    run.TriggeringObject = 9;  // a stale object row is not read: fails
    EXPECT_EQ(Test(IfCharacterProximityRow, Owned(TriggerRow(20, 50), 1, 0)), kFailed);
    EXPECT_EQ(Test(IfCharacterProximityRow, Owned(TriggerRow(20, 50), 2, 0)), kFailed);
}

TEST_F(ConditionTest, IfTriggeredByComparesTheSourceAndTheAttribute) {
    const int32_t m = AddMonster(1, 1);
    run.Attribute = 128;
    EXPECT_EQ(Test(IfTriggeredByRow, Owned(TriggerRow(33, 0), 1, 0)), kHeld);
    EXPECT_EQ(Test(IfTriggeredByRow, Owned(TriggerRow(33, 128), 1, 0)), kHeld);
    EXPECT_EQ(Test(IfTriggeredByRow, Owned(TriggerRow(33, 64), 1, 0)), kFailed);
    // A monster no row carries any more matches a run without a triggering monster.
    EXPECT_EQ(Test(IfTriggeredByRow, Owned(TriggerRow(33, 0), 1, 3099)), kHeld);
    EXPECT_EQ(Test(IfTriggeredByRow, Owned(TriggerRow(33, 0), 1, 3001)), kFailed);
    run.TriggeringMonster = m;
    EXPECT_EQ(Test(IfTriggeredByRow, Owned(TriggerRow(33, 128), 1, 3001)), kHeld);
    AddObject(1, 1);
    // The object carries identifier 3001 just as the monster does, so the owner's kind decides
    // which of the two is meant. The triggering monster set above does not satisfy an object's
    // row.
    EXPECT_EQ(Test(IfTriggeredByRow, Owned(TriggerRow(33, 0), 2, 3001)), kFailed);
    run.TriggeringObject = 1;
    EXPECT_EQ(Test(IfTriggeredByRow, Owned(TriggerRow(33, 0), 2, 3001)), kHeld);
}

TEST_F(ConditionTest, VariableRowsCompareAndStoreThroughWorkValue) {
    Var(1) = Variant("3");
    EXPECT_EQ(Test(CompareRow, IfRow(1, "=_", 3)), kFailed);  // a number never equals a text
    EXPECT_EQ(Test(CompareRow, IfRow(2, "=_", 0)), kHeld);    // never written: 0
    // The unbound 290 leaves WorkValue at variable 1: it is compared with itself.
    EXPECT_EQ(Test(CompareRow, IfRow(1, "=_", 0, 290)), kHeld);
    EXPECT_EQ(Test(CompareRow, IfRow(1, "<_", 0, 290)), kFailed);
    Var(3) = Variant("3");
    EXPECT_EQ(Test(CompareEqualRow, TriggerRow(25, 1, 0, 3)), kHeld);
    EXPECT_EQ(Test(CompareEqualRow, TriggerRow(25, 1, 3, 0)), kFailed);

    // A literal is stored in single precision and the verdict is left alone. A source variable, as
    // in the row that fills variable 5, is copied with its type, so text stays text.
    EXPECT_EQ(Test(SetVariableRow, TriggerRow(26, 4, 2.5, 0)), kNoDecision);
    EXPECT_EQ(Var(4), Variant::Single(2.5f));
    Test(SetVariableRow, TriggerRow(26, 5, 0, 1));
    EXPECT_EQ(Var(5), Variant("3"));
    // A read-only target still gets its trace line; the count keeps its value.
    Shell.Startup.DefaultDebugLevel = 2;
    ASSERT_TRUE(OpenTrace(false));
    // System variable 277 reads the object count, 0 in this test. The trace shows the computed 1
    // although nothing is stored.
    Test(CalculateRow, testing::CalcRow(277, "+", 1));
    EXPECT_EQ(Data.ObjectCount, 0);
    EXPECT_EQ(ReadAll(Shell.Folders.UserFolder + "debug.dat"), "*Calc: 1 = 0 + 1\r\n");
}

}  // namespace
}  // namespace vorrik
