// The index of blockers by cell answers every question as the plain scan of all rows does,
// as monsters move, with rows off the map, rows wider than a cell and movers of any size.
#include "engine/world/obstruction_index.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <tuple>
#include <vector>

#include "engine/data/definition.h"
#include "engine/world/monster_movement.h"
#include "triggers/trigger_fixture.h"
#include "world/monster_fixture.h"

namespace vorrik {
namespace {

using Answer = std::tuple<bool, int32_t, int32_t>;

Answer Ask(float x, float y, float z, int32_t mover, float radius) {
    World.BlockerKind = World.BlockerIndex = 0;
    bool blocked = IsPositionBlocked(x, y, z, mover, radius);
    return {blocked, World.BlockerKind, World.BlockerIndex};
}

float Between(float a, float b) {
    return static_cast<float>(a + Rnd() * (b - a));
}

class ObstructionIndexTest : public testing::MonsterTest {
  protected:
    void SetUp() override {
        MonsterTest::SetUp();
        OpenLevel(30, 30);
        for (int i = 0; i < 300; ++i) {
            int32_t m = AddMonster(Between(0, 30), Between(0, 30), 0, 0, 0);
            M(m).Size = Between(0, 0.8f);
            M(m).PositionZ = Between(0, 2);
            if (i % 7 == 0) M(m).HitPoints = 0;
            if (i % 11 == 0) M(m).Attributes = MonsterAttr::kWillNotObstruct;
        }
        M(5).PositionX = -40;  // off the map
        M(6).PositionY = std::numeric_limits<float>::quiet_NaN();
        Data.ObjectCount = 300;
        Data.ObjectTable.Resize(300);
        for (int32_t o = 1; o <= 300; ++o) {
            ObjectRecord& r = Data.ObjectTable[o];
            r.PositionX = Between(0, 30);
            r.PositionY = Between(0, 30);
            r.Size = Between(0, 0.6f);
            r.ObjectType = o % 13 == 0 ? 2 : 5;
            r.Attributes = o % 3 ? ObjectAttr::kCanObstruct : 0;
            if (o % 17 == 0) r.Attributes |= ObjectAttr::kOnMonster;
            if (o % 5 == 0) r.Attributes |= ObjectAttr::k3DPositioned;
            r.MonsterNumber = o % 19 == 0 ? 4 : 0;
        }
    }
    // Asks the same questions of the index and of the scan.
    void Compare(int questions) {
        for (int i = 0; i < questions; ++i) {
            float x = Between(-2, 32), y = Between(-2, 32), z = Between(0, 2);
            float radius = Between(-0.1f, 0.5f);
            int32_t mover = static_cast<int32_t>(Between(-5, 10));
            Answer indexed = Ask(x, y, z, mover, radius);
            Answer scanned;
            {
                ObstructionIndexPause plain(false);
                scanned = Ask(x, y, z, mover, radius);
            }
            ASSERT_EQ(indexed, scanned) << x << " " << y << " " << mover << " " << radius;
        }
    }
};

TEST_F(ObstructionIndexTest, AnswersAsTheScanDoesWhileMonstersMove) {
    ObstructionIndexScope index;
    for (bool threeD : {false, true}) {
        Def.Use3DDistances = threeD;
        Compare(3000);
    }
    for (int round = 0; round < 5; ++round) {
        for (int32_t m = 1; m <= 300; m += 3) MoveMonsterTo(m, Between(0, 30), Between(0, 30));
        MoveMonsterTo(7, 500, 500);  // leaves the grid
        Compare(1000);
    }
    // A monster as large as a room, and an object wider than a cell, are looked at on
    // every question.
    M(9).Size = 40;
    Data.ObjectTable[10].Size = 1.5f;
    { ObstructionIndexPause changed(true); }
    Compare(500);
    // Movers of every size, and spots far away.
    const float kHuge = 1e30f, kInf = std::numeric_limits<float>::infinity();
    const struct {
        float x, y, radius;
    } kCases[] = {{10, 10, 3.9f}, {10, 10, 4.5f},       {10, 10, -kHuge}, {10, 10, kHuge},
                  {kHuge, 10, 1}, {-kHuge, -kHuge, 1},  {10, 10, -kInf},  {kInf, 10, 0},
                  {10, 10, 40},   {-40.2f, 0.3f, 0.2f}, {15, 15, 0.99f}};
    for (const auto& c : kCases) {
        Answer indexed = Ask(c.x, c.y, 1, 0, c.radius);
        Answer scanned;
        {
            ObstructionIndexPause plain(false);
            scanned = Ask(c.x, c.y, 1, 0, c.radius);
        }
        EXPECT_EQ(indexed, scanned) << c.x << " " << c.y << " " << c.radius;
    }
}

// A chain that a region runs during the movement pass moves, adds, removes or grows a
// blocker in the way of a monster that moves later in the same pass: that monster's step
// finds the way as a scan of every row would.
class ChainDuringMovementTest : public testing::MonsterTest {
  protected:
    static constexpr float kWayX = 9.5f, kWayY = 8.5f;  // where the walker's step ends
    void SetUp() override {
        MonsterTest::SetUp();
        // The crosser's first step enters cell (6, 6), whose region runs the chain.
        Data.RegionTable[2].RegionBit = 32;
        Data.LevelMap(6, 6) |= 32;
        AddMonster(4.5f, 5.5f, 0, 0.6f, MonsterAttr::kRoaming,
                   MonsterMove::kEast | MonsterMove::kNoRandomMovement);
        walker = AddMonster(8.5f, kWayY, 0, 1, MonsterAttr::kRoaming,
                            MonsterMove::kEast | MonsterMove::kNoRandomMovement |
                                MonsterMove::kNoObstructionAvoidance);
        other = AddMonster(2.5f, 9.5f, 0, 0, 0);
        M(other).Size = 0.3f;
        Data.ObjectCount = 1;
        Data.ObjectTable.Resize(1);
        ObjectRecord& o = Data.ObjectTable[1];
        o = {};
        o.ObjectId = 1001;
        o.ObjectType = ObjectKind::kWeapon;
        o.Attributes = ObjectAttr::kCanObstruct;
        o.Size = 0.3f;
        o.PositionX = o.PositionY = 2.5f;
        // One template of each kind, standing in the way.
        Data.MonsterTemplateCount = Data.ObjectTemplateCount = 1;
        Data.MonsterRepository.Resize(1);
        Data.ObjectRepository.Resize(1);
        MonsterRepositoryRow& mt = Data.MonsterRepository[1];
        mt.HitPoints = 10;
        mt.Size = 0.3f;
        mt.PositionX = kWayX;
        mt.PositionY = kWayY;
        ObjectRepositoryRow& ot = Data.ObjectRepository[1];
        ot.ObjectType = ObjectKind::kWeapon;
        ot.Attributes = ObjectAttr::kCanObstruct;
        ot.Size = 0.3f;
        ot.PositionX = kWayX;
        ot.PositionY = kWayY;
    }
    // The region's monster-entry chain: the rows given, each leading to the next.
    void Chain(std::vector<TriggerRecord> rows) {
        Data.TriggerCount = static_cast<int32_t>(rows.size());
        Data.TriggerTable.Resize(Data.TriggerCount);
        for (int32_t i = 1; i <= Data.TriggerCount; ++i)
            Data.TriggerTable[i] = testing::Linked(rows[static_cast<size_t>(i - 1)],
                                                   i < Data.TriggerCount ? i + 1 : 0);
        Data.RegionTable[2].MonsterEntryTrigger = 1;
    }
    int32_t walker = 0, other = 0;
};

TEST_F(ChainDuringMovementTest, TheWalkerFindsTheWayAsTheChainLeftIt) {
    using testing::Owned;
    using testing::TriggerRow;
    // Monster properties 8, 12 and 13 are its size and place; object properties 6 and 7
    // its place. Row types: 13 removes, 32 sets a property, 43 creates from a template.
    constexpr int32_t kRemove = 13, kSetValue = 32, kCreate = 43, kOther = 1003;
    struct Case {
        const char* what;
        void (*before)(int32_t other);
        std::vector<TriggerRecord> chain;
        bool blocked;
    };
    auto none = [](int32_t) {};
    auto otherInTheWay = [](int32_t m) {
        M(m).PositionX = kWayX;
        M(m).PositionY = kWayY;
    };
    auto objectInTheWay = [](int32_t) {
        Data.ObjectTable[1].PositionX = kWayX;
        Data.ObjectTable[1].PositionY = kWayY;
    };
    const Case cases[] = {
        {"a monster moved into the way",
         none,
         {Owned(TriggerRow(kSetValue, 12, kWayX), 1, kOther),
          Owned(TriggerRow(kSetValue, 13, kWayY), 1, kOther)},
         true},
        {"a monster created in the way", none, {TriggerRow(kCreate, 0, 1, 1)}, true},
        {"a monster grown into the way",
         [](int32_t m) {
             M(m).PositionX = kWayX;
             M(m).PositionY = kWayY + 0.5f;  // the next row of cells
             M(m).Size = 0.05f;
         },
         {Owned(TriggerRow(kSetValue, 8, 0.5), 1, kOther)},
         true},
        {"a monster removed from the way",
         otherInTheWay,
         {Owned(TriggerRow(kRemove), 1, kOther)},
         false},
        {"an object moved into the way",
         none,
         {Owned(TriggerRow(kSetValue, 6, kWayX), 2, 1001),
          Owned(TriggerRow(kSetValue, 7, kWayY), 2, 1001)},
         true},
        {"an object created in the way", none, {TriggerRow(kCreate, 0, 1, 2)}, true},
        {"an object removed from the way",
         objectInTheWay,
         {Owned(TriggerRow(kRemove), 2, 1001)},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        ASSERT_EQ(M(other).MonsterId, kOther);
        c.before(other);
        Chain(c.chain);
        MoveMonsters();
        ASSERT_FLOAT_EQ(M(1).PositionX, 5.1f);  // the crosser entered the region
        EXPECT_FLOAT_EQ(M(walker).PositionX, c.blocked ? 8.5f : kWayX);
    }
}

}  // namespace
}  // namespace vorrik
