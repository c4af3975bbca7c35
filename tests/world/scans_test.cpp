#include "engine/world/scans.h"

#include <cmath>

#include "engine/world/geometry.h"

#include "world/object_fixture.h"

namespace vorrik {
namespace {

using testing::InOrder;
using testing::ObjectTest;
constexpr int kKeyDown = 40, kKeySpace = 32, kKeyEscape = 27, kKeyQ = 81;
constexpr int32_t kHallBit = 64, kHomeBit = 128;

// An open 12 x 12 level with the player in its middle facing north, the scan's sounds
// on the headless device, a hall region down the west side and a home region under the
// player.
class ScanTest : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        std::vector<std::string> rows(12, "#..........#");
        rows.front() = rows.back() = std::string(12, '#');
        testing::LayOutMap(rows);
        World.PlayerX = 5.5f;
        World.PlayerY = 5.5f;
        World.PlayerZ = 0;
        World.DirectionFacing = 90;
        Audio.ModifyFrequency = true;  // the player's sound settings allow pitch changes
        Def.ScanSounds[1] = "regionclick.wav";
        Def.ScanSounds[2] = "monsterclick.wav";
        Def.ScanSounds[3] = "objectclick.wav";
        Def.ScanMenuFrontSound = "menufront.wav";
        Def.TargetAboveSound = "above.wav";
        Def.TargetBelowSound = "below.wav";
        Def.DirectionAheadSound = "ahead.wav";
        Def.DirectionBehindSound = "behind.wav";
        Def.DirectionLeftSound = "left.wav";
        Def.DirectionRightSound = "right.wav";
        for (const char* name :
             {"regionclick", "monsterclick", "objectclick", "menufront", "above", "below", "ahead",
              "left", "right", "hall", "home", "orc", "chest", "coin"})
            Tone(std::string(name) + ".wav");
        Data.RegionTable[2].RegionBit = kHallBit;
        Data.RegionTable[2].RegionNameSound = "hall.wav";
        Data.RegionTable[3].RegionBit = kHomeBit;
        Data.RegionTable[3].RegionNameSound = "home.wav";
        for (long row = 2; row <= 10; ++row) Data.LevelMap(2, row) |= kHallBit;
        Data.LevelMap(6, 6) |= kHomeBit;
    }
    // An awake monster row at (x, y, z) of the size, named by its name sound.
    static int32_t AwakeMonster(float x, float y, float z, float size, const std::string& name) {
        int32_t m = ++Data.MonsterCount;
        Data.MonsterTable.Resize(m);
        MonsterRecord& r = Data.MonsterTable[m];
        r.PositionX = x;
        r.PositionY = y;
        r.PositionZ = z;
        r.Size = size;
        r.HitPoints = 10;
        r.SoundBuffer1 = 1;
        r.NameWave = name;
        return m;
    }
    void WideScan() { ScanSweep(NormalizeAngle(World.DirectionFacing, 90), 60, 3); }
    platform::SoundCall FirstPlay(const std::string& name) {
        auto plays = CallsFor("play", name);
        EXPECT_FALSE(plays.empty()) << name;
        return plays.empty() ? platform::SoundCall{} : plays.front();
    }
};

TEST_F(ScanTest, WideSweepTellsRegionMonsterAndObjectClockwiseWithDistancesThenHome) {
    AwakeMonster(5.5f, 8.5f, 1, 0, "orc.wav");               // straight ahead, 3 cells, 1 cell up
    Put(1, 7.5f, 7.5f, 0, "chest.wav");                      // ahead right, 2.83 cells
    Put(1, 8.5f, 5.5f, ObjectAttr::kNotOnScan, "coin.wav");  // kept off the scan
    WideScan();
    std::vector<std::string> heard = Heard();
    EXPECT_EQ(heard,
              (std::vector<std::string>{"regionclick.wav", "hall.wav", "nm40.wav", "units.wav",  //
                                        "monsterclick.wav", "orc.wav", "nm30.wav", "units.wav",  //
                                        "above.wav", "nm10.wav",                                 //
                                        "objectclick.wav", "chest.wav", "nm20.wav", "nm8.wav",   //
                                        "units.wav",                                             //
                                        "regionclick.wav", "distance.wav", "home.wav"}));
    // Each kind sound is placed one cell from the player toward its find, at the player's
    // height, and a find in front plays at the front frequency.
    platform::SoundCall orc = FirstPlay("monsterclick.wav");
    EXPECT_NEAR(orc.position.x, 5500, 1);
    EXPECT_NEAR(orc.position.z, 6500, 1);
    EXPECT_NEAR(orc.position.y, 0, 1);
    EXPECT_EQ(orc.frequency, 22050);
    platform::SoundCall chest = FirstPlay("objectclick.wav");
    EXPECT_NEAR(chest.position.x, 5500 + 707, 1);
    EXPECT_NEAR(chest.position.z, 5500 + 707, 1);
}

TEST_F(ScanTest, FindBehindPlaysLowUnlessSurroundHasNoBehind) {
    for (int surround : {0, 1}) {
        Fresh();
        Audio.SurroundSoundOption = surround;
        AnnounceScanFind(5.5f, 2.5f, 0, "chest.wav", 3, 3, 1);
        Heard();
        EXPECT_EQ(FirstPlay("objectclick.wav").frequency, surround == 1 ? 22050 : 11025);
    }
}

TEST_F(ScanTest, NarrowScanWidensByTheThingsAngularRadiusAndStopsShortOfTheReach) {
    struct Case {
        float x, y, size;
        bool found;
    } cases[] = {
        // 6 degrees right of the facing, 3 cells away: found only when its size widens it.
        {5.5f + 3 * std::sin(6 * 0.0174533f), 5.5f + 3 * std::cos(6 * 0.0174533f), 0.5f, true},
        {5.5f + 3 * std::sin(6 * 0.0174533f), 5.5f + 3 * std::cos(6 * 0.0174533f), 0.01f, false},
        // Straight ahead: the ray reaches 5.5 cells, to the north wall.
        {5.5f, 10.9f, 0, true},
        {5.5f, 11.0f, 0, false},
        {5.5f, 12.0f, 1, false},
    };
    for (const Case& c : cases) {
        Fresh();
        AwakeMonster(c.x, c.y, 0, c.size, "orc.wav");
        ScanSweep(NormalizeAngle(World.DirectionFacing, 10), 1, 10);
        std::vector<std::string> heard = Heard();
        EXPECT_EQ(InOrder(heard, {"monsterclick.wav", "orc.wav"}), c.found)
            << c.x << "," << c.y << " size " << c.size;
    }
}

TEST_F(ScanTest, AKeyStopsTheSweepWithinOneAnnouncementAndEmptiesTheQueue) {
    AwakeMonster(5.5f, 8.5f, 0, 0, "orc.wav");
    Put(1, 7.5f, 7.5f, 0, "chest.wav");
    // The first find's click, then a key while its name plays.
    double started = hp->clock.now;
    WideScan();
    double clickAt = FirstPlay("regionclick.wav").time - started;

    Fresh();
    AwakeMonster(5.5f, 8.5f, 0, 0, "orc.wav");
    Put(1, 7.5f, 7.5f, 0, "chest.wav");
    hp->window.PressAt(hp->clock.now + clickAt + 0.005, kKeyQ);
    WideScan();
    EXPECT_EQ(Audio.QueueReadIndex, Audio.QueueWriteIndex);
    std::vector<std::string> heard = Heard();
    EXPECT_TRUE(InOrder(heard, {"regionclick.wav"}));
    for (const char* later : {"units.wav", "monsterclick.wav", "objectclick.wav", "home.wav"})
        EXPECT_FALSE(InOrder(heard, {later})) << later;
}

TEST_F(ScanTest, CarriedAndAsleepThingsAreNoFinds) {
    int32_t m = AwakeMonster(5.5f, 8.5f, 0, 0, "orc.wav");
    Data.MonsterTable[m].SoundBuffer1 = 0;
    AwakeMonster(6.5f, 8.5f, 0, 0, "orc.wav");
    Data.MonsterTable[2].Attributes = MonsterAttr::kInvisible;
    Put(1, 7.5f, 7.5f, ObjectAttr::kInInventory, "chest.wav");
    Put(1, 3.5f, 7.5f, ObjectAttr::kOnMonster, "coin.wav");
    WideScan();
    std::vector<std::string> heard = Heard();
    for (const char* name : {"orc.wav", "chest.wav", "coin.wav"})
        EXPECT_FALSE(InOrder(heard, {name})) << name;
}

// The scan menu, run as the game loop runs it, with the menu keys arriving on the clock.
class ScanMenuTest : public ScanTest {
  protected:
    void SetUp() override {
        ScanTest::SetUp();
        // No regions: the menu holds only the things placed.
        Data.RegionTable[2].RegionBit = 0;
        Data.RegionTable[3].RegionBit = 0;
        Def.FocusedObjectOnly = 1;
    }
    void PressIn(double seconds, int key) { hp->window.PressAt(hp->clock.now + seconds, key); }
};

TEST_F(ScanMenuTest, SpaceOnAnObjectMakesItTheLocatorsOneTarget) {
    int32_t ahead = Put(1, 5.5f, 8.5f, 0, "chest.wav");
    int32_t right = Put(1, 8.5f, 5.5f, 0, "coin.wav");
    Obj(right).Size = 0.5f;
    PressIn(1, kKeyDown);
    PressIn(2, kKeySpace);
    ScanMenu();
    EXPECT_FALSE(Input.InMenu);
    ASSERT_EQ(Input.MenuItemCount, 2);
    EXPECT_EQ(Input.MenuItemNumber[1], ahead);
    EXPECT_EQ(Input.MenuItemNumber[2], right);
    EXPECT_EQ(Obj(ahead).LocatorFocus, -1);
    EXPECT_EQ(Obj(right).LocatorFocus, 0);
    std::vector<std::string> heard = Heard();
    // Each item: its click in front, the front sound, its side and its distance (the
    // coin's without its size).
    EXPECT_TRUE(InOrder(heard, {"chest.wav", "regionclick.wav", "menufront.wav", "ahead.wav",
                                "nm30.wav", "coin.wav", "regionclick.wav", "menufront.wav",
                                "right.wav", "nm20.wav", "nm5.wav", "invclose.wav"}));
    EXPECT_FALSE(InOrder(heard, {"beep.wav"}));
}

TEST_F(ScanMenuTest, SpaceOnAMonsterBeepsAndEscapeOnlyCloses) {
    for (int key : {kKeySpace, kKeyEscape}) {
        Fresh();
        AwakeMonster(5.5f, 2.5f, 0, 0, "orc.wav");  // behind
        PressIn(1, key);
        ScanMenu();
        std::vector<std::string> heard = Heard();
        EXPECT_EQ(InOrder(heard, {"beep.wav", "invclose.wav"}), key == kKeySpace);
        EXPECT_TRUE(InOrder(heard, {"orc.wav", "regionclick.wav", "behind.wav", "invclose.wav"}));
        EXPECT_FALSE(InOrder(heard, {"menufront.wav"}));
        EXPECT_EQ(FirstPlay("regionclick.wav").frequency, 11025);
    }
}

TEST_F(ScanMenuTest, TheMenuHoldsTwoHundredFindsAndDropsTheRest) {
    Input.InMenu = true;
    Input.MenuItemValue[5] = "Q";  // a hot key an earlier menu left
    for (int32_t i = 1; i <= 201; ++i) AnnounceScanFind(6.5f, 6.5f, 0, "chest.wav", 1, 3, i);
    EXPECT_EQ(Input.MenuItemCount, 200);
    EXPECT_EQ(Input.MenuItemNumber[200], 200);
    EXPECT_EQ(Input.MenuItemValue[5], "");
    EXPECT_TRUE(Heard().empty());
}

TEST_F(ScanMenuTest, NothingFoundBeepsWithoutOpeningTheMenu) {
    ScanMenu();
    EXPECT_FALSE(Input.InMenu);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"beep.wav"}));
}

}  // namespace
}  // namespace vorrik
