#include <gtest/gtest.h>

#include "engine/data/table_ops.h"
#include "engine/triggers/triggering_source.h"
#include "engine/world/world_state.h"
#include "trigger_fixture.h"

namespace vorrik {
namespace {

using testing::Linked;
using testing::Owned;
using testing::TriggerRow;

// SETVALUE: property `property` of the owner set from a literal, a text or variable n (n > 0),
// or copied into variable -n (n < 0).
TriggerRecord SetValue(int32_t kind, int32_t id, int32_t property, Variant literal,
                       int32_t variable = 0, std::string text = "") {
    TriggerRecord t = Owned(TriggerRow(32, property, 0, variable), kind, id);
    t.TriggerValue2 = std::move(literal);
    t.TriggerText1 = std::move(text);
    return t;
}

class OwnerRowsTest : public testing::TriggerTest {
  protected:
    void SetUp() override {
        TriggerTest::SetUp();
        Shell.Game.CurrentLevel = 3;
        AddMonster(2, 2);
        AddObject(4, 4);
    }
    MonsterRecord& Monster(int32_t row = 1) { return Data.MonsterTable[row]; }
    ObjectRecord& Object(int32_t row = 1) { return Data.ObjectTable[row]; }
    // Runs the rows from row 1 for the player, one after another.
    void RunRows() {
        for (int32_t r = 1; r < Data.TriggerCount; ++r) Data.TriggerTable[r].TriggerNext = r + 1;
        RunTrigger(1, kSourcePlayer, 0, 0);
    }
};

TEST_F(OwnerRowsTest, SetValueConvertsToEachPropertyKind) {
    struct Case {
        int32_t kind, property;
        Variant value;
        std::string text;
        Variant expected;  // the property copied back out
    };
    const Case cases[] = {
        {1, 1, 2.75, "", Variant::Single(2.75f)},  // single
        {1, 3, 2.5, "", Variant::Integer(2)},      // whole, halves to even
        {1, 3, 3.5, "", Variant::Integer(4)},
        {1, 3, 0.0, "12", Variant::Integer(12)},     // a text that reads as a number
        {1, 12, 0.0, "7.5", Variant::Single(7.5f)},  // the position moves untested
        {1, 19, 0.0, "Orc", Variant("Orc")},         // text
        {1, 19, 0.0, "", Variant("0")},              // no text: the literal's text
        {1, 26, 5.0, "", Variant("5")},
        {2, 2, 9.0, "", Variant::Integer(9)},
        {2, 6, -1.25, "", Variant::Single(-1.25f)},
        {2, 13, 0.0, "hum.wav", Variant("hum.wav")},
        {2, 17, 4.0, "", Variant::Single(4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.property));
        Fresh();
        Shell.Game.CurrentLevel = 3;
        AddMonster(2, 2);
        AddObject(4, 4);
        const int32_t id = 3001;
        Add(SetValue(c.kind, id, c.property, c.value, 0, c.text));
        Add(SetValue(c.kind, id, c.property, 0.0, -5));
        RunRows();
        EXPECT_EQ(Var(5), c.expected);
    }
}

TEST_F(OwnerRowsTest, SetValueFromVariablesAndFailedConversions) {
    Settings.DeveloperMode = true;
    Var(4) = 17.0;
    Var(6) = "lots";
    Var(8) = 1e12;
    Monster().HitPoints = 10;
    Add(SetValue(1, 0, 2, 0.0, 4));              // HitPower from variable 4
    Add(SetValue(1, 0, 3, 0.0, 6));              // a text that is no number: kept
    Add(SetValue(1, 0, 9, 0.0, 8));              // beyond 32 bits: kept
    Add(SetValue(2, 0, 14, 0.0, 0, "-100000"));  // a volume beyond 16 bits
    for (int32_t r = 1; r < Data.TriggerCount; ++r) Data.TriggerTable[r].TriggerNext = r + 1;
    RunTrigger(1, kSourceMonster, 1, 0);
    EXPECT_EQ(Monster().HitPower, 17);
    EXPECT_EQ(Monster().HitPoints, 10);
    EXPECT_EQ(Monster().Points, 0);
    EXPECT_EQ(Boxes().size(), 2u);  // the object row has no triggering object: nothing tried
}

TEST_F(OwnerRowsTest, TriggerLabelsAreDecoratedAndLookedUpAgain) {
    Settings.DeveloperMode = true;
    Add(SetValue(1, 3001, 27, 0.0, 0, "guard"));
    Add(SetValue(2, 3001, 18, 5.0));
    Add(SetValue(1, 3001, 27, 0.0, -9));
    Add(TriggerRow(100));
    Data.TriggerTable[4].TriggerName = " 3 guard";
    Data.TriggerTable[2].TriggerLine = "SETVALUE BOX TRIGGERNAME TO 5";
    RunRows();
    EXPECT_EQ(Monster().TriggerName, " 3 guard");
    EXPECT_EQ(Monster().TriggerNumber, 4);
    EXPECT_EQ(Object().TriggerName, " 3 5");
    EXPECT_EQ(Object().TriggerNumber, 0);
    EXPECT_EQ(Var(9), Variant(" 3 guard"));
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].title, "Error!");
    EXPECT_EQ(Boxes()[0].text, "Trigger name not found in line SETVALUE BOX TRIGGERNAME TO 5");
}

TEST_F(OwnerRowsTest, CopyWithNoValueLeavesTheVariable) {
    Var(5) = "kept";
    Add(SetValue(2, 3001, 14, 0.0, -5));  // the volume has no column
    Add(SetValue(1, 0, 1, 0.0, -5));      // no triggering monster
    Add(SetValue(1, 3001, 99, 0.0, -5));  // no such property
    RunRows();
    EXPECT_EQ(Var(5), Variant("kept"));
}

TEST_F(OwnerRowsTest, SetTriggeringFormsChangeTheContext) {
    const int32_t carrier = AddMonster(6, 6, 1);
    const int32_t lost = AddObject(9, 9);     // carried, but removed
    const int32_t carried = AddObject(7, 7);  // the first live carried object
    const int32_t second = AddObject(8, 8);
    Object(lost).MonsterNumber = carrier;
    Object(lost).ObjectType = 0;
    Object(carried).MonsterNumber = carrier;
    Object(second).MonsterNumber = carrier;
    World.PlayerX = 11;
    World.PlayerY = 12;
    struct Case {
        int32_t kind, id;
        int32_t startMonster, startObject;
        int32_t monster, object, source, kindAfter;
        float x;
    };
    const Case cases[] = {
        {1, 3001, 0, 0, 1, 0, -1, 1, 2},                       // a named monster
        {2, 3001, 0, 0, 0, 1, 1, 2, 4},                        // a named object
        {1, 0, 0, carried, carrier, carried, -carrier, 1, 6},  // OWNINGMONSTER
        {1, 0, 0, 1, 0, 1, 0, 1, 4},                           // the object is carried by no one
        {2, 0, carrier, 0, carrier, carried, carried, 2, 7},   // OWNEDOBJECT
        {2, 0, 1, 0, 1, 0, -1, 1, 2},                          // carries nothing: unchanged
        {0, 0, carrier, 1, carrier, 1, 0, 5, 11},              // CHARACTER
        {1, 9999, 0, 0, 0, 0, 0, 1, 0},                        // a named monster no row carries
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.id));
        TriggerRun run;
        run.TriggeringMonster = c.startMonster;
        run.TriggeringObject = c.startObject;
        if (c.startMonster > 0) {
            run.SourceKind = kSourceMonster;
            run.TriggeringSoundSource = -c.startMonster;
            run.TriggeringX = Monster(c.startMonster).PositionX;
        } else if (c.startObject > 0) {
            run.SourceKind = kSourceObject;
            run.TriggeringSoundSource = c.startObject;
            run.TriggeringX = Object(c.startObject).PositionX;
        }
        TriggerRecord row = Owned(TriggerRow(31), c.kind, c.id);
        SetTriggeringRow(run, row);
        EXPECT_EQ(run.TriggeringMonster, c.monster);
        EXPECT_EQ(run.TriggeringObject, c.object);
        EXPECT_EQ(run.TriggeringSoundSource, c.source);
        EXPECT_EQ(run.SourceKind, c.kindAfter);
        EXPECT_EQ(run.TriggeringX, c.x);
    }
}

TEST_F(OwnerRowsTest, OwningMonsterNeverReadsPastTheTables) {
    Object().MonsterNumber = 40;  // a number a script stored
    TriggerRun run;
    run.TriggeringObject = 1;
    TriggerRecord row = Owned(TriggerRow(31), 1, 0);
    SetTriggeringRow(run, row);
    EXPECT_EQ(run.TriggeringMonster, 0);
    run.TriggeringObject = 55;  // beyond the object table
    run.TriggeringMonster = 1;
    SetTriggeringRow(run, row);
    EXPECT_EQ(run.TriggeringMonster, 0);
}

TEST_F(OwnerRowsTest, AttributeRowsSetAndClearBitsOfTheRightWord) {
    const auto attr = [](int32_t type, int32_t kind, double mask, double all, double word) {
        return Owned(TriggerRow(type, mask, all, word), kind, 3001);
    };
    Monster().Attributes = 0x10;
    Monster().MovementFlags = 0x1;
    Add(attr(2, 1, 0x6, 0, 0));     // first word on
    Add(attr(3, 1, 0x11, 0, -1));   // movement word off
    Add(attr(2, 2, 0x400, 0, -1));  // an object's word, whatever the word field
    Add(TriggerRow(100));
    RunRows();
    EXPECT_EQ(Monster().Attributes, 0x16);
    EXPECT_EQ(Monster().MovementFlags, 0);
    EXPECT_EQ(Object().Attributes, 0x400);

    Fresh();
    AddMonster(1, 1);
    AddObject(1, 1);
    Add(attr(2, 1, 0, 1, 0));  // ALL ON: every bit of both words
    Add(TriggerRow(100));
    RunRows();
    EXPECT_EQ(Monster().Attributes, -1);
    EXPECT_EQ(Monster().MovementFlags, -1);
    Data.TriggerTable[1] = attr(3, 1, 0, 1, 0);
    RunRows();
    EXPECT_EQ(Monster().Attributes, 0);
    EXPECT_EQ(Monster().MovementFlags, 0);
}

TEST_F(OwnerRowsTest, RemoveFreesTheRowsQuietly) {
    Monster().SoundBuffer1 = 999;  // a sound that is not freed, only forgotten
    Monster().HitTime = 5;
    Add(Owned(TriggerRow(13), 1, 3001));
    Add(Owned(TriggerRow(13), 2, 3001));
    RunRows();
    EXPECT_EQ(Monster().HitPoints, -1);
    EXPECT_EQ(Monster().SoundBuffer1, 0);
    EXPECT_EQ(Monster().HitTime, 0);
    EXPECT_EQ(Object().ObjectType, 0);
    EXPECT_EQ(FindMonsterById(3001), 1);  // the identifier stays until the row is reused
}

}  // namespace
}  // namespace vorrik
