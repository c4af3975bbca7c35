/*
 * Puts objects into the world tables, calls the pick-up, scatter, creation and lookup functions
 * directly, and checks what they leave in the shared globals World, Data and Shell. The pick-up
 * tests also compare the order of the sounds played and use a counting trigger to see whether an
 * object's taken-trigger ran. Object rows, levels and cells are numbered from 1, which leaves 0
 * free to mean nothing found or created.
 */
#include "engine/world/pickups.h"

#include <algorithm>

#include "engine/base/random.h"
#include "engine/world/object_rows.h"
#include "engine/world/objects.h"
#include "world/object_fixture.h"

namespace vorrik {
namespace {

using testing::InOrder;
using testing::ObjectTest;
constexpr int32_t kTake = ObjectAttr::kCanBeTaken;

class PickupTest : public ObjectTest {};

TEST_F(PickupTest, EachTypeTakesItsEffectAndConsumablesAreUsedUp) {
    struct Case {
        const char* what;
        int32_t type;
        float v1, v2;
        bool usedUp;
    };
    const Case cases[] = {
        {"ammunition", 9, 2, 12, true},
        {"battery", 10, 1, 50, true},
        {"battery of another kind", 10, 2, 50, true},
        {"armour", 6, 3, 0, true},
        {"weaker armour", 6, 1, 0, true},
        {"weapon", 5, 4, 0, true},
        {"an item", 3, 0, 0, false},
        {"ammunition of no type", 9, 25, 5, true},  // outside the table: no effect
    };
    // The starting values make an effect and its absence give different numbers: ammunition 3 + 12
    // = 15, battery 100 + 50 = 150, armour 2 raised to 3. The rows without an effect must leave 3,
    // 100 and 2 alone.
    for (const Case& c : cases) {
        Fresh();
        World.AmmoCounts[2] = 3;
        World.BatteryCharge = 100;
        Data.CurrentArmour = 2;
        int32_t i = Put(c.type, 1.5f, 1.5f, kTake, "coin.wav");
        Obj(i).Value1 = c.v1;
        Obj(i).Value2 = c.v2;
        PickUpObject(i);
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Heard(), (std::vector<std::string>{"coin.wav", "taken.wav"}));
        EXPECT_TRUE(Obj(i).Attributes & ObjectAttr::kInInventory);
        // A consumable is used up even when it has no effect, as with the weaker armour; its row
        // then has type 0 but still carries the inventory attribute.
        EXPECT_EQ(Obj(i).ObjectType, c.usedUp ? 0 : c.type);
        EXPECT_EQ(World.AmmoCounts[2], c.type == 9 && c.v1 == 2 ? 15 : 3);
        EXPECT_EQ(World.BatteryCharge, c.type == 10 && c.v1 == 1 ? 150 : 100);
        EXPECT_EQ(Data.CurrentArmour, c.type == 6 && c.v1 == 3 ? 3 : 2);
        EXPECT_EQ(World.WeaponCarried[4], c.type == 5 ? -1 : 0);
    }
}

TEST_F(PickupTest, WafersScoreByColourAndOneWithoutAColourStaysUnscored) {
    Shell.Game.ExperienceLevel = 2;  // twice the normal difficulty doubles the score
    int32_t blue = Put(12, 1.5f, 1.5f, kTake | ObjectAttr::kTriggerWhenTaken, "coin.wav");
    Obj(blue).Value1 = 1;
    Obj(blue).Value2 = 2;
    Obj(blue).TriggerNumber = Counter(1);
    PickUpObject(blue);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"bluew.wav", "coin.wav", "taken.wav"}));
    // 600 is the normal 300 doubled. The wafer is counted under its Value2, hence index 2 below.
    EXPECT_EQ(World.Points, 600);
    EXPECT_EQ(Data.CollectedItemCounts[2], 1);
    EXPECT_EQ(Obj(blue).ObjectType, 0);
    EXPECT_EQ(Count(1), 1);  // a used-up object still runs its taken-trigger

    int32_t bad = Put(12, 1.5f, 1.5f, kTake | ObjectAttr::kTriggerWhenTaken, "coin.wav");
    Obj(bad).Value2 = 7;
    // Both wafers share one trigger, so Count(1) would reach 2 if this one ran it. It must stay at
    // 1: the unscored wafer is carried but keeps type 12 and its trigger is left alone.
    Obj(bad).TriggerNumber = Obj(blue).TriggerNumber;
    PickUpObject(bad);
    ASSERT_EQ(hp->window.boxes.size(), 1u);
    EXPECT_EQ(hp->window.boxes[0].text, "No value 2 for Object " + std::to_string(bad));
    EXPECT_EQ(World.Points, 600);
    EXPECT_EQ(Obj(bad).ObjectType, 12);
    EXPECT_TRUE(Obj(bad).Attributes & ObjectAttr::kInInventory);
    EXPECT_EQ(Count(1), 1);
}

TEST_F(PickupTest, AWaferWhoseScoreCannotBeReckonedIsTakenUnscored) {
    struct Case {
        const char* what;
        int32_t level, normal;
    };
    // No middle difficulty, and a difficulty whose score is past the 32-bit range.
    for (Case c : {Case{"no middle difficulty", 3, 0}, Case{"score too large", 2000000000, 1},
                   Case{"score too small", -2000000000, 1}}) {
        Fresh();
        // Starting from 1000 tells points left alone from points reset to 0. A normal level of 0
        // would mean dividing by zero, and level 2000000000 over 1 takes the score far past
        // 2147483647. The points stay put, yet the wafer is counted, used up and runs its trigger.
        World.Points = 1000;
        Shell.Game.ExperienceLevel = c.level;
        Shell.Game.NormalExperienceLevel = c.normal;
        int32_t i = Put(12, 1.5f, 1.5f, kTake | ObjectAttr::kTriggerWhenTaken, "coin.wav");
        Obj(i).Value1 = 1;
        Obj(i).Value2 = 1;
        Obj(i).TriggerNumber = Counter(1);
        PickUpObject(i);
        SCOPED_TRACE(c.what);
        EXPECT_EQ(World.Points, 1000);
        EXPECT_EQ(Data.CollectedItemCounts[1], 1);
        EXPECT_EQ(Obj(i).ObjectType, 0);
        EXPECT_EQ(Count(1), 1);
    }
}

TEST_F(PickupTest, AWireClueIsAnnouncedOnceAndNeverTaken) {
    int32_t clue = Put(12, 1.5f, 1.5f, kTake, "coin.wav");
    Obj(clue).Value1 = 4;
    // 307 splits into 3 hundreds for the colour, heard as yelloww.wav, and a rest of 7, heard as
    // nm7.wav.
    Obj(clue).Value2 = 307;
    World.ObjectLocatorOn = -1;
    UpdateObjects();
    EXPECT_EQ(Heard(), (std::vector<std::string>{"yelloww.wav", "nm7.wav"}));
    EXPECT_FALSE(Obj(clue).Attributes & ObjectAttr::kInInventory);
    // The block set by the announcement keeps the next UpdateObjects silent while the player stays
    // near.
    EXPECT_NE(Obj(clue).PickupBlocked, 0);
    EXPECT_EQ(World.ObjectLocatorOn, 0);
    UpdateObjects();
    EXPECT_TRUE(Heard().empty());
    // Out of hearing range once, the clue may speak again.
    World.PlayerX = 8.5f;
    // The player is now 7 cells from the clue, beyond a range of 2, so one update here lifts the
    // block.
    Def.HearingRange = 2;
    UpdateObjects();
    World.PlayerX = 1.5f;
    UpdateObjects();
    EXPECT_TRUE(InOrder(Heard(), {"yelloww.wav", "nm7.wav"}));

    Obj(clue).Value2 = 1003;  // no colour in the hundreds: nothing, and no block
    Obj(clue).PickupBlocked = 0;
    PickUpObject(clue);
    EXPECT_TRUE(Heard().empty());
    EXPECT_EQ(Obj(clue).PickupBlocked, 0);
}

TEST_F(PickupTest, ScatterDrawsAddToTheTableAndWireColoursComeFromTheBag) {
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        Fresh();
        SeedRandom(seed);
        ScatterItemCounts();
        auto total = [](int group) {
            int32_t sum = 0;
            for (long level = 1; level <= 8; ++level) sum += Data.ItemScatterTable[level][group];
            return sum;
        };
        EXPECT_EQ(total(1), 2);
        EXPECT_EQ(total(2), 4);
        EXPECT_EQ(total(3), 8);
        int counts[5] = {};
        for (long level = 1; level <= 8; ++level) {
            int32_t c = Data.WireColours[level];
            ASSERT_GE(c, 1);
            ASSERT_LE(c, 4);
            ++counts[c];
        }
        // Colours 1 to 3 can fill at most 1 + 2 + 4 = 7 of the 8 levels, so colour 4 has to appear
        // at least once.
        EXPECT_LE(counts[1], 1);
        EXPECT_LE(counts[2], 2);
        EXPECT_LE(counts[3], 4);
        EXPECT_GE(counts[4], 1);
        // There is no Fresh before this second call: the scatter adds to what the table holds, so
        // the totals double from 2 to 4 and from 8 to 16.
        ScatterItemCounts();
        EXPECT_EQ(total(1), 4);
        EXPECT_EQ(total(3), 16);
    }
}

TEST_F(PickupTest, CreateObjectReusesTheFirstFreeRowElseGrows) {
    for (int k = 0; k < 5; ++k) Put(3, 1.5f, 1.5f);
    EXPECT_EQ(CreateObject(99, 2, 1), 6);
    EXPECT_EQ(Data.ObjectCount, 6);

    // A default record has type 0, which marks the row as free. The values set after it are
    // leftovers that show what CreateObject resets.
    Obj(3) = ObjectRecord{};
    Obj(3).ObjectId = 3003;
    Obj(3).TriggerNumber = 7;
    Obj(3).Attributes = ObjectAttr::kCanBeTaken | ObjectAttr::kSoundSignature;
    Obj(3).NameWave = "coin.wav";
    Obj(3).Value1 = 5;
    int32_t owned = Add(testing::Owned(testing::CalcRow(1, "+", 1), 2, 3003));
    // The trigger points back at row 3. Reusing the row must clear this link, or the old object's
    // trigger would belong to the new object.
    Data.TriggerTable[owned].TriggerOwnerIndex = 3;
    EXPECT_EQ(CreateObject(98, 4.25f, 1.5f), 3);
    EXPECT_EQ(Data.ObjectCount, 6);
    EXPECT_EQ(Obj(3).ObjectType, 98);
    EXPECT_EQ(Obj(3).ObjectId, 3);
    EXPECT_EQ(Obj(3).Attributes, ObjectAttr::kNotDetectable);
    EXPECT_EQ(Obj(3).TriggerNumber, 7);  // what is not reset stays
    EXPECT_EQ(Obj(3).NameWave, "");
    EXPECT_EQ(Obj(3).Value1, 0);
    EXPECT_FLOAT_EQ(Obj(3).PositionX, 4.25f);
    EXPECT_EQ(Data.TriggerTable[owned].TriggerOwnerIndex, 0);
}

TEST_F(PickupTest, CreateObjectOnAFullTableReturnsNothing) {
    Data.ObjectTable.Resize(kMaxObjectRows);
    Data.ObjectCount = kMaxObjectRows;
    for (int32_t i = 1; i <= kMaxObjectRows; ++i) Obj(i).ObjectType = 3;
    EXPECT_EQ(CreateObject(99, 1, 1), 0);
    EXPECT_EQ(Data.ObjectCount, kMaxObjectRows);
    Obj(kMaxObjectRows).ObjectType = 0;
    EXPECT_EQ(CreateObject(99, 1, 1), kMaxObjectRows);
}

TEST_F(PickupTest, LookupsFindClosedDoorsTheNearestObjectAndFreeFuseSlots) {
    int32_t door = Put(2, 3.5f, 1.5f);
    Put(99, 1.6f, 1.5f);  // remains are never the nearest object
    int32_t coin = Put(3, 2.5f, 1.5f);
    Put(3, 2.5f, 1.5f);  // as near: the first wins
    Put(3, 1.5f, 1.5f, ObjectAttr::kInInventory);
    // Position 3.5 lies in cell 4 and 1.5 in cell 2, since cells count from 1.
    EXPECT_TRUE(FindObjectAtCell(4, 2));
    Obj(door).Attributes |= ObjectAttr::kNotDetectable;  // open
    EXPECT_FALSE(FindObjectAtCell(4, 2));
    // The remains at distance 0.1 and the carried object at distance 0 are passed over, which
    // leaves the two coins at distance 1.
    EXPECT_EQ(FindNearestObject(1.5f, 1.5f), static_cast<float>(coin));
    EXPECT_EQ(FindNearestObject(300, 1.5f), 0);

    for (long s = 1; s <= 9; ++s) World.TimedObject[s] = 1;
    EXPECT_EQ(FindFreeTimedObjectSlot(), 10);
    // With all ten slots taken the answer is 0 and a beep is heard; the search that found slot 10
    // was silent.
    World.TimedObject[10] = 1;
    EXPECT_EQ(FindFreeTimedObjectSlot(), 0);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"beep.wav"}));
}

}  // namespace
}  // namespace vorrik
