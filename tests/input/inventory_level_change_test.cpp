// A carried object's chain that loads another level leaves the new level's rows as its
// load left them: the inventory's tidy-up after the chain is for the old level's object.
#include <cstdint>
#include <string>

#include "engine/data/data_state.h"
#include "engine/data/table_ops.h"
#include "engine/data/world_tables.h"
#include "engine/input/input_state.h"
#include "engine/input/inventory_helpers.h"
#include "engine/input/inventory_keys.h"
#include "world/level_change_fixture.h"

namespace vorrik {
namespace {

class InventoryLevelChangeTest : public testing::ChainedLevelChangeTest {};
constexpr int kKeyEnter = 13, kKeyD = 68, kKeyX = 88;

TEST_F(InventoryLevelChangeTest, ACarriedObjectsChainLeavesTheNewLevelsRowsAsLoaded) {
    struct Case {
        const char* name;
        int32_t type;
        int32_t attributes;  // besides being carried
        int key;             // the inventory key that sets it off
    };
    // A timed charge that is used is armed and dropped.
    for (Case c :
         {Case{"used", 3, ObjectAttr::kTriggerOnUse, kKeyEnter},
          Case{"examined", 3, ObjectAttr::kTriggerOnExamine, kKeyX},
          Case{"dropped", 3, ObjectAttr::kTriggerWhenDropped, kKeyD},
          Case{"armed", ObjectKind::kTimedExplosive, ObjectAttr::kTriggerWhenDropped, kKeyEnter}}) {
        // Level 4 holds the carried object and its own three: a row past them is none of its.
        for (int32_t row : {2, 6}) {
            SCOPED_TRACE(std::string(c.name) + ", row " + std::to_string(row));
            Fresh();
            if (row > Data.ObjectCount) {
                ResizeObjectTable(row);
                Data.ObjectCount = row;
            }
            ObjectRecord& o = Data.ObjectTable[row];
            o.ObjectType = c.type;
            o.Attributes = ObjectAttr::kInInventory | ObjectAttr::kTriggerOnceOnly | c.attributes;
            o.TriggerNumber = ChangeToLevel4();
            Input.InventoryMode = true;
            Input.InventoryItem = row;
            int code = c.key;
            int shift = 0;
            KeyContext key{code, shift};
            EXPECT_NO_THROW(InventoryKeys(key));
            ExpectLevel4AsLoaded();
        }
    }
}

}  // namespace
}  // namespace vorrik
