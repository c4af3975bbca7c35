/*
 * Plays the inventory by sending key-down events and checks the selected entry, the sounds heard
 * and the state of the object rows. A test puts objects in the table, some marked as carried,
 * opens the inventory with I, then browses, drops, uses or examines with further keys. Results are
 * read back from Input, World and the rows themselves. Heard() hands over the sounds since its
 * last call, so a bare call to it throws away what came before the step under test.
 */
#include "engine/input/inventory_keys.h"

#include "engine/input/inventory_helpers.h"
#include "engine/input/key_dispatch.h"
#include "engine/world/objects.h"
#include "world/object_fixture.h"

namespace vorrik {
namespace {

using testing::InOrder;
using testing::ObjectTest;
constexpr int kKeyI = 73, kKeyDown = 40, kKeyUp = 38, kKeyD = 68, kKeyX = 88, kKeyEnter = 13,
              kKeyF1 = 112;

class InventoryTest : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        Bind(kKeyI, 2);  // open the inventory
        // With the inventory closed, X runs the examine triggers of objects in the world, and for
        // that the key needs a binding.
        Bind(kKeyX, 80);
    }
    static void Key(int code) {
        // The handler gets variables, not constants; a new shift of 0 on each call keeps one press
        // from affecting the next.
        int shift = 0;
        Form_KeyDown(code, shift);
    }
    // Returns the new row. Rows are handed out in order from 1, and several tests rely on this by
    // naming later entries with plain numbers.
    int32_t Carry(int32_t type, const std::string& name, int32_t attributes = 0) {
        return Put(type, 1.5f, 1.5f, ObjectAttr::kInInventory | attributes, name);
    }
};

TEST_F(InventoryTest, EntriesGroupByNameSoundAndBrowseBeepsAtTheEnds) {
    int32_t a = Carry(3, "coin.wav");
    Carry(1, "key.wav");
    Carry(3, "COIN.wav");
    Carry(1, "key.wav");  // keys never join a group
    Carry(3, "Coin.WAV");
    Put(3, 1.5f, 1.5f, 0, "statue.wav");  // lying on the floor
    Key(kKeyI);
    EXPECT_TRUE(Input.InventoryMode);
    // Rows 1, 3 and 5 differ in letter case alone, so they form one group: the first row holds the
    // count 3 and the others -1, which makes browsing pass over them. The two keys share a name
    // but stay separate entries of 1.
    EXPECT_EQ(Obj(a).ListNumber, 3);
    EXPECT_EQ(Obj(3).ListNumber, -1);
    EXPECT_EQ(Obj(5).ListNumber, -1);
    EXPECT_EQ(Obj(2).ListNumber, 1);
    EXPECT_EQ(Obj(4).ListNumber, 1);
    std::vector<std::string> heard = Heard();
    EXPECT_TRUE(InOrder(heard, {"invopen.wav", "coin.wav", "quantity.wav", "nm3.wav"}));
    EXPECT_EQ(Input.InventoryItem, a);
    Key(kKeyDown);
    EXPECT_EQ(Input.InventoryItem, 2);
    Key(kKeyDown);
    EXPECT_EQ(Input.InventoryItem, 4);
    Key(kKeyDown);  // past the last entry: beep, and the last again
    EXPECT_EQ(Input.InventoryItem, 4);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"key.wav", "key.wav", "beep.wav", "key.wav"}));
    // From row 4 the first two presses reach rows 2 and 1; the third runs past the start, beeps
    // and names the coin again.
    Key(kKeyUp);
    Key(kKeyUp);
    Key(kKeyUp);
    EXPECT_EQ(Input.InventoryItem, a);
    EXPECT_TRUE(InOrder(Heard(), {"beep.wav", "coin.wav"}));
    Key(kKeyF1);  // any other key closes it
    EXPECT_FALSE(Input.InventoryMode);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"invclose.wav"}));
}

TEST_F(InventoryTest, AnEmptyInventoryOrAVanishedEntryClosesWithNone) {
    Key(kKeyI);
    EXPECT_FALSE(Input.InventoryMode);
    EXPECT_TRUE(InOrder(Heard(), {"invopen.wav", "none.wav", "invclose.wav"}));

    int32_t coin = Carry(3, "coin.wav");
    Key(kKeyI);
    ASSERT_TRUE(Input.InventoryMode);
    // Drops the sounds of opening, so the exact comparison below sees just those of the Down
    // press.
    Heard();
    Obj(coin).ObjectType = 0;  // a level script removed it meanwhile
    Key(kKeyDown);
    EXPECT_FALSE(Input.InventoryMode);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"none.wav", "invclose.wav"}));
}

// A level script takes the entry the player is on while the inventory is open: browsing
// goes on to an entry still carried, and past an end comes back to the nearest one.
TEST_F(InventoryTest, BrowsingFromAVanishedEntryGoesOnToOneStillCarried) {
    // The selected row, on, vanishes in every case; removed names a second row to take away when
    // it differs. The expected selection is item.
    struct Case {
        const char* name;
        int32_t on, removed, key, item;
        std::vector<std::string> heard;
    };
    // In the last case rows 2 and 3 are both gone: Down from 3 finds nothing further, beeps and
    // falls back past row 2 to row 1.
    const Case cases[] = {
        {"down past the end", 3, 3, kKeyDown, 2, {"beep.wav", "key.wav"}},
        {"up past the start", 1, 1, kKeyUp, 2, {"beep.wav", "key.wav"}},
        {"down to the next", 2, 2, kKeyDown, 3, {"door.wav"}},
        {"up to the one before", 3, 3, kKeyUp, 2, {"key.wav"}},
        {"down past the end, the one before gone too", 3, 2, kKeyDown, 1, {"beep.wav", "coin.wav"}},
    };
    Carry(3, "coin.wav");
    Carry(1, "key.wav");
    Carry(3, "door.wav");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Brings back the rows that the case before removed, with row 2 as the key again.
        for (int32_t i = 1; i <= 3; ++i) Obj(i).ObjectType = i == 2 ? 1 : 3;
        Key(kKeyI);
        ASSERT_TRUE(Input.InventoryMode);
        Input.InventoryItem = c.on;
        Obj(c.removed).ObjectType = 0;
        if (c.removed != c.on) Obj(c.on).ObjectType = 0;
        Heard();
        Key(c.key);
        EXPECT_TRUE(Input.InventoryMode);
        EXPECT_EQ(Input.InventoryItem, c.item);
        EXPECT_EQ(Heard(), c.heard);
        Input.InventoryMode = false;
    }
}

TEST_F(InventoryTest, DroppingPutsTheObjectAtThePlayerAndFiresItsTriggerOnce) {
    int32_t coin = Carry(
        3, "coin.wav",
        ObjectAttr::kCanBeTaken | ObjectAttr::kTriggerWhenDropped | ObjectAttr::kTriggerOnceOnly);
    // A position away from the player, so that 2.25 after the drop can only have come from
    // PlayerX.
    Obj(coin).PositionX = 7.5f;
    Obj(coin).TriggerNumber = Counter(1);
    World.PlayerX = 2.25f;
    Def.LocatorStaysOn = false;
    // Starts at -1 so that the 0 checked below shows a change; LocatorStaysOn is off for the same
    // check.
    World.ObjectLocatorOn = -1;
    Key(kKeyI);
    Key(kKeyD);
    EXPECT_FALSE(Input.InventoryMode);
    EXPECT_FALSE(Obj(coin).Attributes & ObjectAttr::kInInventory);
    EXPECT_FLOAT_EQ(Obj(coin).PositionX, 2.25f);
    EXPECT_EQ(Count(1), 1);
    EXPECT_NE(Obj(coin).LocatorFocus, 0);
    EXPECT_EQ(World.ObjectLocatorOn, 0);
    EXPECT_TRUE(InOrder(Heard(), {"drop.wav", "invclose.wav"}));
    // Lying at the player's feet it is not taken again, and a second drop runs nothing.
    UpdateObjects();
    EXPECT_FALSE(Obj(coin).Attributes & ObjectAttr::kInInventory);
    DropObject(coin);
    EXPECT_EQ(Count(1), 1);
}

TEST_F(InventoryTest, UsingAKeyUnlocksItsObjectOnlyWithinReach) {
    int32_t chest = Put(3, 2.0f, 1.5f, ObjectAttr::kLocked);
    // A key fits the object whose ObjectId equals the key's Value1, here 3777 on both.
    Obj(chest).ObjectId = 3777;
    int32_t key = Carry(1, "key.wav");
    Obj(key).Value1 = 3777;
    World.PlayerX = 5.5f;  // far from the chest
    Key(kKeyI);
    Key(kKeyEnter);
    EXPECT_FALSE(Input.InventoryMode);
    EXPECT_TRUE(Obj(chest).Attributes & ObjectAttr::kLocked);
    // A failed use keeps the key; the successful one further down uses it up and sets its type to
    // 0.
    EXPECT_EQ(Obj(key).ObjectType, 1);
    EXPECT_TRUE(InOrder(Heard(), {"beep.wav", "invclose.wav"}));
    World.PlayerX = 1.8f;
    Key(kKeyI);
    Key(kKeyEnter);
    EXPECT_FALSE(Obj(chest).Attributes & ObjectAttr::kLocked);
    EXPECT_EQ(Obj(key).ObjectType, 0);
    EXPECT_TRUE(InOrder(Heard(), {"unlock.wav", "unlocked.wav", "invclose.wav"}));
}

TEST_F(InventoryTest, UseAndExamineTriggersHonourOnceOnly) {
    World.MaxHitPoints = 100;
    World.HitPoints = 95;
    int32_t potion = Carry(7, "coin.wav", ObjectAttr::kTriggerOnUse);
    Obj(potion).Value1 = 10;
    Obj(potion).TriggerNumber = Counter(1);
    Key(kKeyI);
    Key(kKeyEnter);
    EXPECT_EQ(Count(1), 1);
    // 95 plus the potion's 10 would be 105, so the upper bound checks the cap at MaxHitPoints. The
    // lower bound leaves the exact gain open.
    EXPECT_LE(World.HitPoints, 100.0f);
    EXPECT_GE(World.HitPoints, 95.0f);
    EXPECT_EQ(Obj(potion).ObjectType, 0);
    EXPECT_TRUE(InOrder(Heard(), {"invclose.wav", "heal.wav"}));

    int32_t map =
        Carry(3, "statue.wav", ObjectAttr::kTriggerOnExamine | ObjectAttr::kTriggerOnceOnly);
    Obj(map).TriggerNumber = Counter(2);
    Key(kKeyI);
    Key(kKeyX);
    // The first X left the inventory open on the map, so this one examines the same entry again,
    // and once-only holds the count at 1.
    Key(kKeyX);
    EXPECT_TRUE(Input.InventoryMode);  // examining leaves it open
    EXPECT_EQ(Count(2), 1);
}

TEST_F(InventoryTest, ExamineRunsEveryObjectInHearingAndScriptKeysTheirTriggers) {
    int32_t near = Put(3, 3.5f, 1.5f, ObjectAttr::kTriggerOnExamine);
    int32_t far = Put(3, 8.5f, 1.5f, ObjectAttr::kTriggerOnExamine);
    // The two objects differ only in their x, 3.5 against 8.5, so the range alone decides which
    // trigger runs.
    Def.HearingRange = 4;
    Obj(near).TriggerNumber = Counter(1);
    Obj(far).TriggerNumber = Counter(2);
    Key(kKeyX);
    EXPECT_EQ(Count(1), 1);
    EXPECT_EQ(Count(2), 0);

    Data.KeystrokeTrigger[2] = Counter(3);
    int code = 101, shift = 100;
    Form_KeyDown(code, shift);
    EXPECT_EQ(Count(3), 1);
    Input.LevelBuildingMode = true;
    // Set again so that the second call gets the same pair whatever the first left in the
    // variables. In level building mode the trigger must not run, and the count stays 1.
    code = 101;
    shift = 100;
    Form_KeyDown(code, shift);
    EXPECT_EQ(Count(3), 1);
}

TEST_F(InventoryTest, AnExplosiveIsSetOffOnlyWithAFreeFuseSlot) {
    int32_t bomb = Carry(4, "coin.wav", ObjectAttr::kCanBeTaken);
    Obj(bomb).SoundWave = "hum.wav";
    // A slot holding 0 is free, so any other number fills it. With all ten taken, use is refused:
    // a beep, the inventory still open and the bomb still carried.
    for (long s = 1; s <= 10; ++s) World.TimedObject[s] = 99;
    Key(kKeyI);
    Key(kKeyEnter);
    EXPECT_TRUE(Input.InventoryMode);
    EXPECT_TRUE(Obj(bomb).Attributes & ObjectAttr::kInInventory);
    EXPECT_TRUE(InOrder(Heard(), {"beep.wav"}));
    World.TimedObject[4] = 0;
    Shell.Time.GameClock = 20;
    Key(kKeyEnter);
    EXPECT_FALSE(Input.InventoryMode);
    EXPECT_EQ(World.TimedObject[4], bomb);
    // The fuse time is the game clock plus 10: 20 + 10 = 30.
    EXPECT_FLOAT_EQ(World.TimedObjectTime[4], 30);
    const int32_t attributes = Obj(bomb).Attributes;
    EXPECT_FALSE(attributes & (ObjectAttr::kInInventory | ObjectAttr::kCanBeTaken));
    EXPECT_TRUE(attributes & ObjectAttr::kNotDetectable);
    EXPECT_TRUE(attributes & ObjectAttr::kSoundSignature);
}

TEST_F(InventoryTest, UseReachesHalfACellAndAHeldOpenDoorRefuses) {
    Bind(kKeyEnter, 3);
    int32_t door = Put(2, 3.5f, 1.5f);
    // The door's edge lies at 3.5 - 0.5 = 3.0. From 2.4 the gap is 0.6 and nothing is heard; from
    // 2.6 it is 0.4, within half a cell, and the door answers with a beep.
    Obj(door).Size = 0.5f;
    Obj(door).Value1 = 8 + 4;  // open and held open
    World.PlayerX = 2.4f;      // 0.6 from its edge: out of reach
    Key(kKeyEnter);
    EXPECT_TRUE(Heard().empty());
    World.PlayerX = 2.6f;
    Key(kKeyEnter);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"beep.wav"}));
    // Both parts of 8 + 4 are still set, so the refused use did not start to close the door.
    EXPECT_EQ(static_cast<int>(Obj(door).Value1), 12);
}

}  // namespace
}  // namespace vorrik
