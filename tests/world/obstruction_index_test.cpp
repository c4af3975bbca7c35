// The index of blockers by cell answers every question as the plain scan of all rows does,
// as monsters move, with rows off the map, rows wider than a cell and movers of any size.
#include "engine/world/obstruction_index.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <tuple>

#include "engine/data/definition.h"
#include "engine/world/monster_movement.h"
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

}  // namespace
}  // namespace vorrik
