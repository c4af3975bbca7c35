/*
 * Checks what map cells hold and what may stand on them: path arrows, the visited mark, region
 * sounds, blocking and the search for a free spot. Each test starts on the same small map and puts
 * the monsters and objects it needs straight into the Data tables. The fourth argument of
 * IsPositionBlocked names the mover, with 0 for the player, a positive number for a monster and a
 * negative one for an object, and what blocked it is then read from World.
 */
#include "engine/world/map_cells.h"

#include <gtest/gtest.h>

#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/input/input_state.h"
#include "engine/shell/shell_state.h"
#include "engine/world/world_state.h"
#include "engine_test.h"
#include "world/map_fixture.h"

namespace vorrik {
namespace {

using testing::LayOutMap;

class MapCellsTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The last string is row 1, so the inner # in the fourth of the six strings is cell (4,
        // 3).
        LayOutMap({"#######", "#.....#", "#.....#", "#..#..#", "#.....#", "#######"});
    }
    // The arrows of one layer in a cell: 1 east, 2 north, 4 west, 8 south.
    static int Arrows(int layer, long c, long r) {
        // Each layer has four bits of the word, so layer 1 is bits 4 to 7.
        return (static_cast<uint32_t>(Data.PathGrid(c, r)) >> (4 * layer)) & 0xF;
    }
    // Rows count from 1, so the raised count is also the new row's index. The hit points make the
    // monster alive, without which it would not block. The next call resizes the table, so no test
    // here holds a returned row across one.
    MonsterRecord& AddMonster(float x, float y, float size) {
        long m = ++Data.MonsterCount;
        Data.MonsterTable.Resize(m);
        MonsterRecord& r = Data.MonsterTable[m];
        r.PositionX = x;
        r.PositionY = y;
        r.Size = size;
        r.HitPoints = 10;
        return r;
    }
    ObjectRecord& AddObject(float x, float y, float size, int32_t attributes) {
        long o = ++Data.ObjectCount;
        Data.ObjectTable.Resize(o);
        ObjectRecord& r = Data.ObjectTable[o];
        r.PositionX = x;
        r.PositionY = y;
        r.Size = size;
        r.ObjectType = 3;
        r.Attributes = attributes;
        return r;
    }
};

// The edges at 45 and 135 both belong to north, 225 goes to west and 315 to south, so east owns
// neither of its edges.
TEST_F(MapCellsTest, PathArrowSectors) {
    struct Case {
        float angle;
        int arrow;
    } cases[] = {{45, 2},  {90, 2},     {135, 2}, {135.5f, 4}, {225, 4},  {225.5f, 8},
                 {315, 8}, {315.5f, 1}, {360, 1}, {0, 1},      {44.9f, 1}};
    for (const Case& c : cases) {
        SetPathArrow(3, 2, 2, c.angle);
        EXPECT_EQ(Arrows(3, 2, 2), c.arrow) << c.angle;
    }
}

TEST_F(MapCellsTest, AnArrowReplacesItsLayerOnly) {
    SetPathArrow(0, 2, 2, 90);
    SetPathArrow(6, 2, 2, 180);
    // Were the old arrow kept, layer 0 would now read 2 | 8 = 10.
    SetPathArrow(0, 2, 2, 270);
    EXPECT_EQ(Arrows(0, 2, 2), 8);
    EXPECT_EQ(Arrows(6, 2, 2), 4);
    SetPathArrow(0, 2, 2, -1);
    EXPECT_EQ(Arrows(0, 2, 2), 0) << "-1 erases";
    EXPECT_EQ(Arrows(6, 2, 2), 4);
    int32_t before = Data.PathGrid(2, 2);
    SetPathArrow(7, 2, 2, 0);
    SetPathArrow(-1, 2, 2, 0);
    EXPECT_EQ(Data.PathGrid(2, 2), before) << "no such layer";
}

// When arrows share a layer, east wins over south: bits 1 and 8 give heading 0. For an empty layer
// or one that does not exist the call fails and leaves the heading alone, which the -5 shows.
TEST_F(MapCellsTest, FindPathArrowReadsEastFirst) {
    Data.PathGrid(3, 2) = (1 | 8) << 4;  // layer 1: east and south
    float heading = -5;
    EXPECT_TRUE(FindPathArrow(1, 2.5f, 1.5f, heading));
    EXPECT_FLOAT_EQ(heading, 0);
    Data.PathGrid(3, 2) = 8 << 4;
    EXPECT_TRUE(FindPathArrow(1, 2.5f, 1.5f, heading));
    EXPECT_FLOAT_EQ(heading, 270);
    heading = -5;
    EXPECT_FALSE(FindPathArrow(0, 2.5f, 1.5f, heading));
    EXPECT_FALSE(FindPathArrow(7, 2.5f, 1.5f, heading));
    EXPECT_FALSE(FindPathArrow(-1, 2.5f, 1.5f, heading));
    EXPECT_FLOAT_EQ(heading, -5);
}

// RecordPlayerTrail is given the old position and reads the new one from World, so the player must
// be moved first. The arrow goes into the old cell, and on a diagonal x decides: (3.5, 3.5) to
// (4.5, 4.5) marks cell (4, 4) with east.
TEST_F(MapCellsTest, TrailPointsFromTheOldCellToTheNew) {
    struct Case {
        float oldX, oldY, newX, newY;
        long c, r;
        int arrow;
    } cases[] = {
        {3.5f, 3.5f, 4.5f, 4.5f, 4, 4, 1},  // diagonal: east
        {3.5f, 3.5f, 2.5f, 4.5f, 4, 4, 4},  // diagonal: west
        {1.5f, 1.5f, 1.5f, 2.5f, 2, 2, 2},  // north
        {1.5f, 2.5f, 1.5f, 1.5f, 2, 3, 8},  // south
    };
    for (const Case& c : cases) {
        World.PlayerX = c.newX;
        World.PlayerY = c.newY;
        RecordPlayerTrail(c.oldX, c.oldY);
        EXPECT_EQ(Arrows(0, c.c, c.r), c.arrow) << c.oldX << "," << c.oldY;
        EXPECT_TRUE(Data.LevelMap(c.c, c.r) & kVisitedBit);
    }
    EXPECT_FALSE(Data.LevelMap(5, 5) & kVisitedBit) << "the new cell is not yet visited";

    World.PathLayer = 2;  // the builder lays down a monster path the same way
    World.PlayerX = 4.5f;
    World.PlayerY = 1.5f;
    RecordPlayerTrail(3.5f, 1.5f);
    EXPECT_EQ(Arrows(2, 4, 2), 1);
}

// A word with no region bit, or with region 2's alone, falls back to region 1. Otherwise the
// lowest-numbered match wins, so 64 | 128 is region 3. Region 4 has no near-wall sound and gives
// an empty string, not region 1's.
TEST_F(MapCellsTest, RegionSoundIsTheFirstRegionWithAStepSound) {
    Data.RegionTable[1].RegionBit = 8;
    Data.RegionTable[1].StepSound = "room";
    Data.RegionTable[1].NearWallSound = "roomwall";
    Data.RegionTable[2].RegionBit = 32;
    Data.RegionTable[2].NearWallSound = "silentwall";  // no step sound: never chosen
    Data.RegionTable[3].RegionBit = 64;
    Data.RegionTable[3].StepSound = "grass";
    Data.RegionTable[3].NearWallSound = "hedge";
    Data.RegionTable[4].RegionBit = 128;
    Data.RegionTable[4].StepSound = "gravel";
    struct Case {
        int32_t word;
        const char* step;
        const char* nearWall;
    } cases[] = {{0, "room", "roomwall"},        {32, "room", "roomwall"},
                 {32 | 64, "grass", "hedge"},    {64 | 128, "grass", "hedge"},
                 {128 | kWallBit, "gravel", ""}, {8 | 64, "room", "roomwall"}};
    for (const Case& c : cases) {
        EXPECT_EQ(RegionSoundForCell(c.word, 0), c.step) << c.word;
        EXPECT_EQ(RegionSoundForCell(c.word, 5), c.nearWall) << c.word;
    }
}

TEST_F(MapCellsTest, MonstersBlockWithinTheirSizeAndBeforeObjects) {
    AddMonster(3.5f, 3.5f, 0.5f);
    AddObject(3.5f, 3.5f, 0.5f, ObjectAttr::kCanObstruct);
    // The object shares the monster's spot, so kind 2 shows that monsters are looked at first. The
    // distance of 0.4 is under the size of 0.5.
    EXPECT_TRUE(IsPositionBlocked(3.9f, 3.5f, 0, 0, 0));
    EXPECT_EQ(World.BlockerKind, 2);
    EXPECT_EQ(World.BlockerIndex, 1);
    // The test is strict: exactly the size away is free (0.75 - 0.25 = 0.5).
    Data.ObjectTable[1].ObjectType = 0;
    EXPECT_FALSE(IsPositionBlocked(4.25f, 3.5f, 0, 0, 0.25f));
    EXPECT_TRUE(IsPositionBlocked(4.24f, 3.5f, 0, 0, 0.25f));

    Data.MonsterTable[1].HitPoints = 0;
    EXPECT_FALSE(IsPositionBlocked(3.5f, 3.5f, 0, 0, 0)) << "dead";
    Data.MonsterTable[1].HitPoints = 5;
    EXPECT_FALSE(IsPositionBlocked(3.5f, 3.5f, 0, 1, 0)) << "a monster never blocks itself";
    Data.MonsterTable[1].Attributes = MonsterAttr::kWillNotObstruct;
    EXPECT_FALSE(IsPositionBlocked(3.5f, 3.5f, 0, 0, 0));

    Data.MonsterCount = 5;  // rows past the table's end are skipped, not read
    EXPECT_FALSE(IsPositionBlocked(3.5f, 3.5f, 0, 0, 0));
}

TEST_F(MapCellsTest, ObjectsThatObstruct) {
    MonsterRecord& carrier = AddMonster(1.5f, 1.5f, 0.1f);
    carrier.Attributes = MonsterAttr::kWillNotObstruct;  // leaves the objects to decide
    ObjectRecord& crate = AddObject(3.5f, 3.5f, 0.5f, ObjectAttr::kCanObstruct);
    EXPECT_TRUE(IsPositionBlocked(3.5f, 3.8f, 0, 0, 0));
    EXPECT_EQ(World.BlockerKind, 3);
    // A blocking object is reported by its negated number, the same way a moving object is named.
    EXPECT_EQ(World.BlockerIndex, -1);

    struct Case {
        const char* why;
        int32_t type, attributes, monsterNumber, mover;
    } cases[] = {
        {"a door blocks by its cell's wall bit", 2, ObjectAttr::kCanObstruct, 0, 0},
        {"gone", 0, ObjectAttr::kCanObstruct, 0, 0},
        {"does not obstruct", 3, 0, 0, 0},
        {"carried", 3, ObjectAttr::kCanObstruct | ObjectAttr::kInInventory, 0, 0},
        {"on a monster", 3, ObjectAttr::kCanObstruct | ObjectAttr::kOnMonster, 0, 0},
        {"itself", 3, ObjectAttr::kCanObstruct, 0, -1},
        {"dragged by the moving monster", 3, ObjectAttr::kCanObstruct, 1, 1},
    };
    for (const Case& c : cases) {
        crate.ObjectType = c.type;
        crate.Attributes = c.attributes;
        crate.MonsterNumber = c.monsterNumber;
        EXPECT_FALSE(IsPositionBlocked(3.5f, 3.8f, 0, c.mover, 0)) << c.why;
    }

    // Height counts for objects placed in 3-D, and only then.
    Def.Use3DDistances = true;
    crate.ObjectType = 3;
    crate.MonsterNumber = 0;
    crate.Attributes = ObjectAttr::kCanObstruct;
    // Without k3DPositioned the height of 2 is ignored, and the flat distance of 0.3 is still
    // within the crate's 0.5.
    EXPECT_TRUE(IsPositionBlocked(3.5f, 3.8f, 2, 0, 0));
    crate.Attributes = ObjectAttr::kCanObstruct | ObjectAttr::k3DPositioned;
    EXPECT_FALSE(IsPositionBlocked(3.5f, 3.8f, 2, 0, 0));
}

TEST_F(MapCellsTest, MoversThatAreNeverBlocked) {
    AddMonster(3.5f, 3.5f, 0.5f);
    AddMonster(1.5f, 1.5f, 0.1f).Attributes = MonsterAttr::kWillNotObstruct;
    AddObject(1.5f, 4.5f, 0.1f, 0);
    EXPECT_FALSE(IsPositionBlocked(3.5f, 3.5f, 0, 2, 0)) << "a monster that will not obstruct";
    EXPECT_FALSE(IsPositionBlocked(3.5f, 3.5f, 0, -1, 0)) << "an object that cannot obstruct";
    // The exemption hangs on the mover's own attribute: once object 1 can obstruct, monster 1
    // blocks it.
    Data.ObjectTable[1].Attributes = ObjectAttr::kCanObstruct;
    EXPECT_TRUE(IsPositionBlocked(3.5f, 3.5f, 0, -1, 0));

    // Building mode alone is not enough: with the monsters active again, the builder is blocked
    // too.
    Input.LevelBuildingMode = true;
    Shell.Game.MonstersActive = false;
    EXPECT_FALSE(IsPositionBlocked(3.5f, 3.5f, 0, 0, 0)) << "the builder walks through";
    Shell.Game.MonstersActive = true;
    EXPECT_TRUE(IsPositionBlocked(3.5f, 3.5f, 0, 0, 0));
}

TEST_F(MapCellsTest, FreeSpotIsTheFirstOpenPointOfTheThreeByThree) {
    // Wall cell (4, 3) covers x 3..4, y 2..3; a monster stands at (2.5, 2.25).
    AddMonster(2.5f, 2.25f, 0.3f);
    // The start lies in the wall. Candidates are half a cell apart, x 2.5 to 3.5 and y 2.0 to 3.0,
    // tried from the low corner with y changing fastest. (2.5, 2.0) is 0.25 from the monster,
    // within its 0.3, while (2.5, 3.0) is 0.75 away.
    float x = 3.0f, y = 2.5f;
    FindFreeSpotNear(x, y);
    // (2.5, 2.0) is blocked by the monster, (2.5, 2.5) too, (2.5, 3.0) is free.
    EXPECT_FLOAT_EQ(x, 2.5f);
    EXPECT_FLOAT_EQ(y, 3.0f);
    EXPECT_FLOAT_EQ(World.PlayerX, 2.5f);
    EXPECT_FLOAT_EQ(World.PlayerY, 3.0f);

    Data.MonsterTable[1].Size = 5;  // everything around is blocked
    x = 3.0f;
    y = 2.5f;
    // This differs from both the start and the spot found before, so a failed search that still
    // moved the player would show.
    World.PlayerX = 1.5f;
    FindFreeSpotNear(x, y);
    EXPECT_FLOAT_EQ(x, 3.0f);
    EXPECT_FLOAT_EQ(y, 2.5f);
    EXPECT_FLOAT_EQ(World.PlayerX, 1.5f);
}

}  // namespace
}  // namespace vorrik
