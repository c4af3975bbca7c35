#include <gtest/gtest.h>

#include "engine/data/table_ops.h"
#include "trigger_fixture.h"

namespace vorrik {
namespace {

using testing::Linked;
using testing::Owned;
using testing::TriggerRow;

// CREATE: a monster (what 1) or an object (what 2), from template `t` or, with none, from
// the owner (kind and identifier) or the defaults (kind 0); `giving` the variable number.
TriggerRecord Create(int32_t what, int32_t t = 0, int32_t giving = 0, int32_t kind = 0,
                     int32_t id = 0) {
    return Owned(TriggerRow(43, giving, t, what), kind, id);
}

class CreationTest : public testing::TriggerTest {
  protected:
    void SetUp() override {
        TriggerTest::SetUp();
        Shell.Game.CurrentLevel = 3;
        // Monster template 1 carries object templates 1 and 3; template 2 carries nothing;
        // object template 2 belongs to no monster and template 4 is a free row.
        Data.MonsterTemplateCount = 2;
        Data.MonsterRepository.Resize(2);
        Data.MonsterRepository[1].MonsterId = "9001";
        Data.MonsterRepository[1].Name = "Troll";
        Data.MonsterRepository[1].HitPoints = 30;
        Data.MonsterRepository[1].PositionX = 5;
        Data.MonsterRepository[1].TriggerName = "roar";
        Data.MonsterRepository[2].MonsterId = "9002";
        Data.MonsterRepository[2].HitPoints = 4;
        Data.ObjectTemplateCount = 4;
        Data.ObjectRepository.Resize(4);
        const char* names[] = {"", "Club", "Gem", "Shield", "Ghost"};
        for (int32_t i = 1; i <= 4; ++i) {
            Data.ObjectRepository[i].Name = names[i];
            Data.ObjectRepository[i].ObjectType = i == 4 ? 0 : 2;
            Data.ObjectRepository[i].MonsterNumber = i == 2 ? 0 : 1;
        }
        Data.ObjectRepository[3].TriggerName = "shield";
    }
    // Runs the rows from row 1 one after another, for a source.
    void RunRows(int32_t kind = kSourcePlayer, int32_t source = 0) {
        for (int32_t r = 1; r < Data.TriggerCount; ++r) Data.TriggerTable[r].TriggerNext = r + 1;
        RunTrigger(1, kind, source, 0);
    }
    MonsterRecord& Monster(int32_t row) { return Data.MonsterTable[row]; }
    ObjectRecord& Object(int32_t row) { return Data.ObjectTable[row]; }
};

TEST_F(CreationTest, MonsterFromATemplateBringsItsCarriedObjects) {
    Settings.DeveloperMode = true;
    AddMonster(1, 1);
    AddMonster(1, 1);
    Monster(1).HitPoints = 0;  // just killed: free
    Monster(1).Points = 77;    // the previous occupant's score stays
    AddObject(1, 1);
    Add(Create(1, 1, 10));
    Add(TriggerRow(26, 11, 0, 262));  // the new triggering monster and object
    Add(TriggerRow(26, 12, 0, 263));
    Add(TriggerRow(100));
    Data.TriggerTable[4].TriggerName = " 3 roar";
    Data.TriggerTable[1].TriggerLine = "CREATE MONSTER FROM TROLL";
    RunRows();
    EXPECT_EQ(Data.MonsterCount, 2);  // the free row was reused
    const MonsterRecord& m = Monster(1);
    EXPECT_EQ(m.Name, "Troll");
    EXPECT_EQ(m.MonsterId, 9001);
    EXPECT_EQ(m.OriginalHitPoints, 30);
    EXPECT_EQ(m.DeathTime, kNoDeathPending);
    EXPECT_EQ(m.PositionX, 5);
    EXPECT_EQ(m.Points, 77);
    EXPECT_EQ(m.TriggerName, " 3 roar");
    EXPECT_EQ(m.TriggerNumber, 4);
    EXPECT_EQ(Var(10), Variant::Integer(1));  // the row number, not the identifier
    ASSERT_EQ(Data.ObjectCount, 3);
    EXPECT_EQ(Object(2).Name, "Club");
    EXPECT_EQ(Object(3).Name, "Shield");
    EXPECT_EQ(Object(2).MonsterNumber, 1);
    EXPECT_EQ(Object(3).MonsterNumber, 1);
    EXPECT_EQ(Object(3).ObjectId, 0);
    EXPECT_EQ(Object(3).TriggerName, " 3 shield");
    EXPECT_EQ(Var(11), Variant::Integer(1));
    EXPECT_EQ(Var(12), Variant::Integer(3));  // the last carried object
    ASSERT_EQ(Boxes().size(), 1u);            // the shield's trigger is missing
    EXPECT_EQ(Boxes()[0].text,
              "Error finding trigger from created object belonging to monster. Trigger name "
              "not found in line CREATE MONSTER FROM TROLL");
}

TEST_F(CreationTest, TemplateWithNothingCarriedLeavesTheTriggeringObject) {
    const int32_t o = AddObject(1, 1);
    Add(Create(1, 2));
    Add(TriggerRow(26, 12, 0, 263));
    RunRows(kSourceObject, o);
    EXPECT_EQ(Data.ObjectCount, 1);
    EXPECT_EQ(Var(12), Variant::Integer(o));
    EXPECT_EQ(Monster(1).MonsterId, 9002);
}

TEST_F(CreationTest, CopiesAndDefaults) {
    const int32_t model = AddMonster(6, 7);
    Monster(model).OriginalHitPoints = 25;
    Monster(model).HitPoints = 3;
    Monster(model).Name = "Wolf";
    Monster(model).TriggerNumber = 4;
    const int32_t gem = AddObject(8, 9);
    Object(gem).Name = "Gem";
    Add(Create(1, 0, 20, 1, 3001));  // a copy of the live wolf
    Add(Create(1, 0, 21));           // a default monster
    Add(Create(2, 0, 22, 2, 3001));  // a copy of the live gem
    Add(Create(2, 0, 23));           // a default object
    Add(Create(1, 0, 24, 1, 3999));  // a copy of a monster gone: row 0
    RunRows();
    const MonsterRecord& copy = Monster(2);
    EXPECT_EQ(Var(20), Variant::Integer(2));
    EXPECT_EQ(copy.Name, "Wolf");
    EXPECT_EQ(copy.HitPoints, 25);
    EXPECT_EQ(copy.PositionX, 6);
    EXPECT_EQ(copy.TriggerNumber, 4);
    EXPECT_EQ(copy.MonsterId, 0);  // a row added at the end had none
    EXPECT_EQ(copy.DeathTime, kNoDeathPending);
    const MonsterRecord& plain = Monster(3);
    EXPECT_EQ(plain.HitPoints, 1);
    EXPECT_EQ(plain.PositionX, 0);
    EXPECT_EQ(plain.TriggerNumber, -1);
    EXPECT_EQ(Object(2).Name, "Gem");
    EXPECT_EQ(Object(2).ObjectId, 3001);  // the copy shares the model's identifier
    EXPECT_EQ(Object(3).ObjectType, 3);
    EXPECT_EQ(Object(3).ObjectId, 0);
    // The copy of a monster that no row carries is made from row 0: the defaults, with
    // the starting hit points 0, so its row is free again at once.
    EXPECT_EQ(Var(24), Variant::Integer(4));
    EXPECT_EQ(Monster(4).HitPoints, 0);
}

TEST_F(CreationTest, AFullTableCreatesNothing) {
    Settings.DeveloperMode = true;
    Data.MonsterCount = 32767;
    ResizeMonsterTable(32767);
    for (MonsterRecord& m : Data.MonsterTable) m.HitPoints = 5;
    const int32_t keep = AddObject(1, 1);
    Data.MonsterTable[7].MonsterId = 3007;
    Add(Create(1, 0, 30));
    Add(TriggerRow(26, 31, 0, 262));
    Data.TriggerTable[1].TriggerLine = "CREATE MONSTER";
    RunTrigger(1, kSourceMonster, 7, 0);  // the chain of monster 7
    Data.TriggerTable[1].TriggerNext = 2;
    RunTrigger(1, kSourceMonster, 7, 0);
    EXPECT_EQ(Data.MonsterCount, 32767);
    EXPECT_TRUE(Var(30).IsEmpty());
    EXPECT_EQ(Var(31), Variant::Integer(7));
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(Boxes()[0].title, "Error!");
    EXPECT_EQ(Boxes()[0].text,
              "No room for another monster. Nothing created in line CREATE MONSTER");
    EXPECT_EQ(Data.ObjectCount, keep);
}

}  // namespace
}  // namespace vorrik
