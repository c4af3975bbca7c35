/*
 * Breaks one label reference at a time in a small hand-built level and compares the description
 * CheckTriggerLabelReferences returns with the expected text, which is empty where nothing is
 * reported. The fixture fills the trigger, monster and object tables in the global Data directly,
 * with no script compiled. The cases all edit that shared state, so the level is rebuilt before
 * each one and torn down after it.
 */
#include "engine/script/label_check.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/data/data_state.h"
#include "engine/data/table_ops.h"
#include "engine_test.h"

namespace vorrik {
namespace {

class LabelCheckTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Rows labelled "Intro", "Door" and, left unlabelled by the script, "3" and "12".
        Data.TriggerCount = 12;
        ResizeTriggerTable(12);
        // Each row first carries its own number as its name and rows 1 and 2 are then renamed, so
        // "12" is a name that a row really has.
        for (int32_t i = 1; i <= 12; ++i) {
            Data.TriggerTable[i].TriggerType = 1;
            Data.TriggerTable[i].TriggerName = std::to_string(i);
        }
        Data.TriggerTable[1].TriggerName = "Intro";
        Data.TriggerTable[2].TriggerName = "Door";
        Data.MonsterCount = 2;
        ResizeMonsterTable(2);
        Data.ObjectCount = 1;
        ResizeObjectTable(1);
    }
};

TEST_F(LabelCheckTest, TheFirstMissingLabelIsDescribed) {
    struct Case {
        std::function<void()> damage;
        std::string description;
    };
    // An empty description also pins a rule: a monster with 0 hit points is passed over, " intro "
    // finds the row Intro despite case and blanks, and a resume label of "0" is accepted.
    // Keystroke slot 80 is described as 179, which is 99 above its index.
    const std::vector<Case> cases = {
        {[] {}, ""},
        {[] { Data.MonsterTable[2] = {{.HitPoints = 3, .TriggerName = "Lost"}}; },
         "Monster 2 label Lost"},
        // A monster's label that reads as a number fails even where a row carries it.
        {[] { Data.MonsterTable[1] = {{.HitPoints = 3, .TriggerName = "12"}}; },
         "Monster 1 label 12"},
        {[] { Data.MonsterTable[1] = {{.HitPoints = 0, .TriggerName = "Lost"}}; }, ""},
        {[] { Data.MonsterTable[1] = {{.HitPoints = 1, .TriggerName = " intro "}}; }, ""},
        {[] { Data.ObjectTable[1] = {{.ObjectType = 2, .TriggerName = "Lost"}}; },
         "Object 1 label Lost"},
        {[] { Data.TriggerTable[4].TriggerNextLabel = "Nowhere"; }, "Trigger Next Nowhere"},
        {[] { Data.TriggerTable[4].TriggerElseLabel = "Nowhere"; }, "Trigger False Next Nowhere"},
        {[] {
             Data.TriggerTable[4].TriggerType = 0;  // a deleted row is not checked
             Data.TriggerTable[4].TriggerNextLabel = "Nowhere";
         },
         ""},
        // Every keystroke slot is checked whatever the count; a number is not looked at.
        {[] { Data.KeystrokeTriggerLabel[80] = "Lost"; }, "Keystroke 179 label Lost"},
        {[] { Data.KeystrokeTriggerLabel[3] = "99"; }, ""},
        {[] {
             // The description gives the region by its RegionName, Cave, not by its index 2.
             Data.RegionTable[2].RegionName = "Cave";
             Data.RegionTable[2].MonsterExitLabel = "Lost";
         },
         "Area Monster Exit Cave label Lost"},
        {[] { Data.LevelStartLabel = "Lost"; }, "Level Start label Lost"},
        {[] { Data.LevelResumeLabel = "Lost"; }, "level restart label Lost"},
        {[] { Data.LevelResumeLabel = "0"; }, ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        SetUp();
        c.damage();
        EXPECT_EQ(CheckTriggerLabelReferences(), c.description) << "case " << n++;
        TearDown();
    }
}

}  // namespace
}  // namespace vorrik
