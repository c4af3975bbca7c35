/*
 * Checks the pass that turns trigger labels into row numbers. One table of eleven rows is set up,
 * then links between rows, monsters, objects, keystrokes, a region, weapons and level events are
 * pointed at it by name, and a single call resolves them all. The number 77 is planted beforehand
 * in chosen targets; as no row has that number, finding it afterwards proves that the entry was
 * skipped, while 0 proves that it was visited and had no match.
 */
#include <string>

#include "engine/data/data_state.h"
#include "engine/data/table_ops.h"
#include "engine/script/resolve_trigger_labels.h"
#include "engine_test.h"

namespace vorrik {
namespace {

class TriggerLabelsTest : public testing::EngineTest {
  protected:
    // Rows count from 1, so the first name lands in row 1 and 0 stays free to mean no trigger. The
    // type is set to 1 because a type of 0 marks a deleted row.
    void Rows(std::initializer_list<const char*> names) {
        Data.TriggerCount = static_cast<int32_t>(names.size());
        ResizeTriggerTable(Data.TriggerCount);
        int32_t row = 0;
        for (const char* name : names) {
            Data.TriggerTable[++row].TriggerName = name;
            Data.TriggerTable[row].TriggerType = 1;
        }
    }
};

TEST_F(TriggerLabelsTest, EveryNamedLabelBecomesTheRowThatCarriesIt) {
    // Row numbers follow this order: Intro is 1, Door 10 and Off 11. Three rows share one label
    // once case and outer blanks are ignored.
    Rows({"Intro", "Step", "  STEP ", "Step", "PLAYERDEATH", "weaponhits2", "WEAPONFIRE1",
          "AreaCollision", "Resume", "Door", "Off"});
    auto link = [](int32_t row, const char* next, const char* otherwise) {
        Data.TriggerTable[row].TriggerNextLabel = next;
        Data.TriggerTable[row].TriggerElseLabel = otherwise;
    };
    link(1, "Step", "step");      // next: the following row; else: looked up, the first carrier
    link(3, "Step", "");          // row 4 carries "Step" exactly, though row 2 does too
    link(11, "Door", "Nowhere");  // the last row always looks its labels up
    Data.TriggerTable[5].TriggerType = 0;  // a deleted row keeps its links
    link(5, "Door", "Door");
    Data.TriggerTable[5].TriggerNext = 77;

    Data.MonsterCount = 3;
    ResizeMonsterTable(3);
    Data.MonsterTable[1] = {{.HitPoints = 5, .TriggerName = "door"}};
    Data.MonsterTable[2] = {{.HitPoints = 0, .TriggerName = "door"}};
    // With 0 hit points the monster is passed over and keeps 77; the living one in row 3 has an
    // empty label, so its old number is wiped to 0.
    Data.MonsterTable[2].TriggerNumber = 77;
    Data.MonsterTable[3] = {{.HitPoints = 5, .TriggerName = ""}};
    Data.MonsterTable[3].TriggerNumber = 77;
    Data.ObjectCount = 2;
    ResizeObjectTable(2);
    Data.ObjectTable[1] = {{.ObjectType = 3, .TriggerName = " resume "}};
    Data.ObjectTable[1].TriggerNumber = 77;
    Data.ObjectTable[2] = {{.ObjectType = 0, .TriggerName = "Door"}};
    Data.ObjectTable[2].TriggerNumber = 77;
    Data.KeystrokeTriggerCount = 1;
    Data.KeystrokeTriggerLabel[1] = "Off";
    Data.KeystrokeTriggerLabel[2] = "Off";  // beyond the entry count
    Data.KeystrokeTrigger[2] = 77;
    Data.RegionTable[26].EntryLabel = "Door";
    Data.RegionTable[26].MonsterExitLabel = "Intro";
    Data.RegionTable[26].ExitTrigger = 77;  // no label: none
    Data.WeaponCount = 2;
    Data.WeaponHitsTrigger[3] = 77;  // beyond the weapon count
    Data.LevelStartLabel = "intro";
    Data.LevelResumeLabel = "Resume";
    Data.PlayerHitTrigger = 77;

    ResolveTriggerLabels();

    // Points at element 0, so that t[n] is row n.
    const TriggerRecord* t = &Data.TriggerTable[0];
    EXPECT_EQ(t[1].TriggerNext, 2);
    EXPECT_EQ(t[1].TriggerElse, 2);
    EXPECT_EQ(t[3].TriggerNext, 4);
    EXPECT_EQ(t[3].TriggerElse, 0);
    // No row follows the last one, so Door is found by searching back to row 10, and the unknown
    // label beside it gives 0.
    EXPECT_EQ(t[11].TriggerNext, 10);
    EXPECT_EQ(t[11].TriggerElse, 0);
    EXPECT_EQ(t[5].TriggerNext, 77);
    EXPECT_EQ(Data.MonsterTable[1].TriggerNumber, 10);
    EXPECT_EQ(Data.MonsterTable[2].TriggerNumber, 77);
    EXPECT_EQ(Data.MonsterTable[3].TriggerNumber, 0);
    EXPECT_EQ(Data.ObjectTable[1].TriggerNumber, 9);
    EXPECT_EQ(Data.ObjectTable[2].TriggerNumber, 77);
    EXPECT_EQ(Data.KeystrokeTrigger[1], 11);
    EXPECT_EQ(Data.KeystrokeTrigger[2], 77);
    EXPECT_EQ(Data.RegionTable[26].EntryTrigger, 10);
    EXPECT_EQ(Data.RegionTable[26].ExitTrigger, 0);
    EXPECT_EQ(Data.RegionTable[26].MonsterExitTrigger, 1);
    // Row 5 is deleted, yet its label is still found: deletion keeps its own links from being
    // resolved but does not stop it from being a target.
    EXPECT_EQ(Data.DeathTrigger, 5);
    EXPECT_EQ(Data.PlayerHitTrigger, 0);
    EXPECT_EQ(Data.WeaponHitsTrigger[1], 0);
    // The digit in the label is the weapon number, so weaponhits2 in row 6 serves weapon 2 and
    // weapon 1 gets 0.
    EXPECT_EQ(Data.WeaponHitsTrigger[2], 6);
    EXPECT_EQ(Data.WeaponFireTrigger[1], 7);
    EXPECT_EQ(Data.WeaponHitsTrigger[3], 77);
    EXPECT_EQ(Data.AreaCollisionTrigger, 8);
    EXPECT_EQ(Data.LevelStartTrigger, 1);
    EXPECT_EQ(Data.LevelResumeTrigger, 9);
}

}  // namespace
}  // namespace vorrik
