/*
 * Drives the object code in two ways: through the game loop, with key presses on the virtual
 * clock, and by calling UpdateObjects directly, where one call is one pass. Both kinds of test
 * start from the fixture's corridor with the player at (1.5, 1.5), then change Def, World and
 * object rows before running. Results are read back from that same global state and from the
 * sounds the device started. Heard moves a mark forward as it reads, so a check also sets the
 * starting point for the next one, and moving or dropping a call changes what later checks see.
 */
#include "engine/world/objects.h"

#include <algorithm>

#include "engine/input/key_dispatch.h"
#include "engine/shell/upcalls.h"
#include "engine/start/game_loop.h"
#include "engine/triggers/run_trigger.h"
#include "engine/world/map_cells.h"
#include "engine/world/pickups.h"
#include "world/object_fixture.h"

namespace vorrik {
namespace {

using testing::InOrder;
using testing::ObjectTest;
constexpr int kKeyUp = 38, kKeyDown = 40, kKeyEnter = 13;

// The corridor played through the game loop: keys go in on the virtual clock and every
// stretch of the game step runs.
class ObjectPlayTest : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        Def.FStepSize = 0.25f;
        Def.SingleStepInterval = 0.3f;
        Def.CruiseSpeed = 0.25f;
        World.StepInterval = Def.SingleStepInterval;
        Bind(kKeyUp, 28);    // walk forward
        Bind(kKeyDown, 23);  // stop
        Bind(kKeyEnter, 3);  // use
        // Taken last, so the times given in a test count from the end of the set-up, whatever the
        // clock read before.
        start_ = hp->clock.now;
    }
    void Press(double at, int key) { hp->window.PressAt(start_ + at, key); }
    // Runs whole turns, so the clock may end a little past the time asked for. A failed ASSERT
    // here returns from this helper alone; the test body goes on.
    void PlayUntil(double until) {
        while (hp->clock.now - start_ < until) ASSERT_EQ(GameLoopTurn(), LoopExit::Stay);
    }
    double start_ = 0;
};

TEST_F(ObjectPlayTest, WalkingOntoSuppliesPicksEachUpWithItsAnnouncement) {
    struct Supply {
        int32_t type;
        float x, v1, v2;
        const char* name;
    };
    // Value1 picks the slot and Value2 the amount for ammo: 2 and 12 end as AmmoCounts[2] == 12.
    // The battery adds its Value2 to the charge, 10 + 50 = 60. Armour and gun use Value1 alone, as
    // the level 3 and the weapon number 4.
    const Supply supplies[] = {{9, 2.5f, 2, 12, "ammo.wav"},
                               {10, 3.5f, 1, 50, "battery.wav"},
                               {6, 4.5f, 3, 0, "armour.wav"},
                               {5, 5.5f, 4, 0, "gun.wav"}};
    for (const Supply& s : supplies) {
        int32_t i = Put(s.type, s.x, 1.5f, ObjectAttr::kCanBeTaken, s.name);
        Obj(i).Value1 = s.v1;
        Obj(i).Value2 = s.v2;
    }
    World.BatteryCharge = 10;
    Press(0.1, kKeyUp);
    PlayUntil(7);
    // The last supply lies at 5.5, so passing 6 shows the walk went over the whole row. If this
    // fails, the checks below fail for want of walking, not of picking up.
    EXPECT_GT(World.PlayerX, 6.0f);
    // Matched as a subsequence, because other sounds of the walk may fall in between.
    EXPECT_TRUE(InOrder(Heard(), {"ammo.wav", "taken.wav", "battery.wav", "taken.wav", "armour.wav",
                                  "taken.wav", "gun.wav", "taken.wav"}));
    EXPECT_EQ(World.AmmoCounts[2], 12);
    EXPECT_EQ(World.BatteryCharge, 60);
    EXPECT_EQ(Data.CurrentArmour, 3);
    EXPECT_EQ(World.WeaponCarried[4], -1);
    // A picked-up row keeps its place in the table and has its type set to 0, so the numbers of
    // the other rows stay valid.
    for (int32_t i = 1; i <= 4; ++i) EXPECT_EQ(Obj(i).ObjectType, 0) << i;
}

TEST_F(ObjectPlayTest, TheLocatorNamesTheNearestObjectWithItsDistanceThenArrives) {
    Def.LocatorNameMode = 1;
    Def.LocatorSpeaksDistance = true;
    Def.LocatorArrivalOn = 1;
    Put(3, 5.5f, 1.5f, 0, "statue.wav");
    Put(3, 7.5f, 1.5f, 0, "coin.wav");  // farther: not announced
    // Queued now but due after the first stretch ends at 0.55, so the player still stands at 1.5
    // when the distance is spoken: (5.5 - 1.5) cells x CellSize 10 = 40.
    Press(0.6, kKeyUp);
    PlayUntil(0.55);
    // The first pass finds the statue 4 cells ahead: 40 units.
    std::vector<std::string> first = Heard();
    EXPECT_TRUE(InOrder(first, {"statue.wav", "distance.wav", "nm40.wav", "units.wav"}));
    // Checked apart from the words, which leaves open where the cue falls among them.
    EXPECT_TRUE(InOrder(first, {"front.wav"}));
    EXPECT_EQ(World.ObjectLocatorOn, -1);
    EXPECT_EQ(World.FocusedObject, 1);
    PlayUntil(6);
    std::vector<std::string> later = Heard();
    EXPECT_TRUE(InOrder(later, {"arrival.wav"}));
    // InOrder can prove that a name was heard but not that it was absent, hence the count.
    EXPECT_EQ(std::count(later.begin(), later.end(), "coin.wav"), 0);
}

TEST_F(ObjectPlayTest, ADoorOpensWithUseClosesBehindThePlayerAndALockedOneBumps) {
    testing::LayOutMap({"##########",  //
                        "#..#.....#",  //
                        "##########"});
    int32_t door = Put(2, 3.5f, 1.5f, 0, "door.wav");
    Obj(door).SoundWave = "door.wav";
    Obj(door).Size = 0.5f;
    World.PlayerX = 2.7f;
    Press(0.05, kKeyEnter);
    PlayUntil(0.1);
    // Map cells count from 1 and positions from 0: the door at (3.5, 1.5) stands in cell (3 + 1, 1
    // + 1) = (4, 2).
    EXPECT_FALSE(Data.LevelMap(4, 2) & kWallBit);
    // Value1 is a float that carries flags, so it is cast before the bit test. Bit 8 is set while
    // the door is open, and the value is back at 0 once it has closed.
    EXPECT_EQ(static_cast<int>(Obj(door).Value1) & 8, 8);
    EXPECT_TRUE(Obj(door).Attributes & ObjectAttr::kNotDetectable);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"door.wav"}));
    // Into the doorway, asking it to close: it waits until the player is through.
    Press(0.2, kKeyUp);
    PlayUntil(1.2);
    // An ASSERT, since the close request below tests the waiting only if the player is inside the
    // doorway, at an x from 3 up to 4.
    ASSERT_EQ(static_cast<int>(World.PlayerX), 3);
    Press(1.25, kKeyEnter);
    PlayUntil(1.3);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"doorclosing.wav"}));
    PlayUntil(2.0);
    // The player may already have walked out by now, in which case a closed door would be right
    // too. The wall must be absent only while the doorway is occupied.
    if (static_cast<int>(World.PlayerX) == 3) {
        EXPECT_FALSE(Data.LevelMap(4, 2) & kWallBit);
    }
    PlayUntil(4);
    EXPECT_GE(World.PlayerX, 4.0f);
    EXPECT_TRUE(Data.LevelMap(4, 2) & kWallBit);
    EXPECT_EQ(static_cast<int>(Obj(door).Value1), 0);
    EXPECT_TRUE(InOrder(Heard(), {"door.wav"}));

    // Back at the closed door, now locked: a bump and the locked sound.
    Obj(door).Attributes |= ObjectAttr::kLocked;
    // The walk begun at 0.2 has to stop first, or it would carry the player off the position set
    // by hand below.
    Press(4.05, kKeyDown);
    PlayUntil(4.1);
    World.PlayerX = 4.3f;
    Press(4.2, kKeyEnter);
    PlayUntil(4.5);
    std::vector<std::string> heard = Heard();
    EXPECT_TRUE(InOrder(heard, {"bump.wav", "locked.wav"})) << ::testing::PrintToString(heard);
    EXPECT_TRUE(Data.LevelMap(4, 2) & kWallBit);
}

class ObjectPassTest : public ObjectTest {};

TEST_F(ObjectPassTest, ANearTriggerFiresOnceUntilThePlayerHasGoneBeyondTwiceTheTouch) {
    int32_t i = Put(3, 1.5f, 1.5f, ObjectAttr::kTriggerWhenNear);
    Obj(i).TriggerNumber = Counter(1);
    UpdateObjects();
    UpdateObjects();
    EXPECT_EQ(Count(1), 1);
    // The pass has to run while the player is away, because re-arming happens in it. With
    // NearValue at 0.3 the limit is 0.6: 0.5 leaves the trigger spent, 0.7 further down re-arms
    // it.
    World.PlayerX = 1.5f + 0.5f;  // within twice the touch distance: not re-armed
    UpdateObjects();
    World.PlayerX = 1.5f;
    UpdateObjects();
    EXPECT_EQ(Count(1), 1);
    World.PlayerX = 1.5f + 0.7f;
    UpdateObjects();
    World.PlayerX = 1.5f;
    UpdateObjects();
    EXPECT_EQ(Count(1), 2);
    // The once-only bit still allows the next contact to fire, taking the count from 2 to 3; that
    // run then clears kTriggerWhenNear.
    Obj(i).Attributes |= ObjectAttr::kTriggerOnceOnly;
    World.PlayerX = 2.5f;
    UpdateObjects();
    World.PlayerX = 1.5f;
    UpdateObjects();
    EXPECT_EQ(Count(1), 3);
    EXPECT_FALSE(Obj(i).Attributes & ObjectAttr::kTriggerWhenNear);
}

TEST_F(ObjectPassTest, ATriggerThatChangesTheLevelEndsThePass) {
    Shell.Game.CurrentLevel = 3;
    int32_t first = Put(3, 1.5f, 1.5f, ObjectAttr::kTriggerWhenNear);
    Obj(first).TriggerNumber = Add(testing::CalcRow(261, "+", 1));  // the level number
    // The row stands for a level change, which loads the level.
    static int32_t changeRow = 0;
    // Static, so that the lambda can read it without a capture.
    changeRow = Obj(first).TriggerNumber;
    Up.RunTrigger = [](int32_t trigger, int32_t kind, int32_t row, int32_t attribute) {
        if (trigger == changeRow) ++Data.LevelLoads;
        RunTrigger(trigger, kind, row, attribute);
    };
    // It shares the player's spot with the first row, so a pass that carried on would fire it and
    // raise the count.
    int32_t second = Put(3, 1.5f, 1.5f, ObjectAttr::kTriggerWhenNear);
    Obj(second).TriggerNumber = Counter(1);
    World.AudibleObjectScale = 5;
    UpdateObjects();
    EXPECT_EQ(Shell.Game.CurrentLevel, 4);
    EXPECT_EQ(Count(1), 0);
    // The contact is left unmarked, since after a load the same row number may belong to another
    // object.
    EXPECT_EQ(Obj(first).ContactFired, 0);
    EXPECT_FLOAT_EQ(World.AudibleObjectScale, 5);
}

TEST_F(ObjectPassTest, RemainsSoundOnContactAgainOnlyAfterLeaving) {
    Put(99, 1.5f, 1.5f);
    UpdateObjects();
    EXPECT_TRUE(Heard().empty());  // both remains switches off
    // The silent pass did not use up the contact: the player has not moved, yet the sound now
    // plays, once for the two passes.
    Def.MonsterRemainsOn = 1;
    UpdateObjects();
    UpdateObjects();
    EXPECT_EQ(Heard(), (std::vector<std::string>{"contact.wav"}));
    // Half a cell is far enough to re-arm this sound, though the same distance left the near
    // trigger above spent.
    World.PlayerX = 2.0f;
    UpdateObjects();
    World.PlayerX = 1.5f;
    UpdateObjects();
    EXPECT_EQ(Heard(), (std::vector<std::string>{"contact.wav"}));
}

TEST_F(ObjectPassTest, FallingSinksToTerminalVelocityOnlyWithHeights) {
    int32_t i = Put(3, 6.5f, 1.5f);
    Obj(i).VerticalSpeed = 0.1f;
    Obj(i).VerticalAcceleration = 0.05f;
    Obj(i).TerminalVelocity = 0.2f;
    UpdateObjects();
    EXPECT_FLOAT_EQ(Obj(i).PositionZ, 0);
    Def.Use3DDistances = true;
    // The speed grows before the move: 0.1 + 0.05 = 0.15, then 0.2, where the cap holds it;
    // uncapped, the third pass would reach -0.6. The earlier pass without heights must leave the
    // speed alone too, or the first value would be -0.2.
    float expected[] = {-0.15f, -0.35f, -0.55f};
    for (float z : expected) {
        UpdateObjects();
        EXPECT_NEAR(Obj(i).PositionZ, z, 1e-5);
    }
}

TEST_F(ObjectPassTest, LoopsAreHeldNearTheirLimitAndACarriedObjectLosesItsLoop) {
    Def.AudibleObjectLimit = 2;
    for (int k = 0; k < 3; ++k) {
        int32_t i = Put(3, 3.5f + k, 1.5f);
        Obj(i).SoundWave = "hum.wav";
        Obj(i).Attributes = ObjectAttr::kSoundSignature | ObjectAttr::kNotDetectable;
    }
    UpdateObjects();
    // The limit of 2 does not cut off the third loop within the pass; it acts by shrinking the
    // scale.
    EXPECT_EQ(CallsFor("play", "hum.wav").size(), 3u);
    EXPECT_FLOAT_EQ(World.AudibleObjectScale, 8.0f);  // three heard, two wanted
    for (int32_t i = 1; i <= 3; ++i) EXPECT_GT(Obj(i).SoundBuffer, 0);

    Obj(2).Attributes |= ObjectAttr::kInInventory;
    Obj(2).LoopSoundOn = true;
    Obj(2).ObjectType = 98;
    // Type 98 is cleared to 0 in this pass and the carried object's loop is released, which leaves
    // a buffer of 0. The scale then rises by a tenth, 8.0 x 1.1 = 8.8.
    UpdateObjects();
    EXPECT_EQ(Obj(2).SoundBuffer, 0);
    EXPECT_FALSE(Obj(2).Attributes & ObjectAttr::kSoundSignature);
    EXPECT_EQ(Obj(2).ObjectType, 0);
    // Two heard less one released is below the limit: the scale grows again.
    EXPECT_FLOAT_EQ(World.AudibleObjectScale, 8.8f);
}

TEST_F(ObjectPassTest, LocatorSkipsObjectsBehindWallsAndStaysQuietWithNothingNear) {
    testing::LayOutMap({"##########",  //
                        "#...#....#",  //
                        "##########"});
    Def.LocatorNameMode = 1;
    Def.LocatorArrivalOn = 1;
    Def.HearingRange = 150;  // beyond the nearest distance's start: nothing found is silence
    Put(3, 5.5f, 1.5f, 0, "statue.wav");
    World.ObjectLocatorOn = -1;
    Def.LocatorStaysOn = true;
    UpdateObjects();
    EXPECT_TRUE(Heard().empty());
    EXPECT_EQ(World.FocusedObject, 0);
    Def.LocatorThroughWalls = true;
    UpdateObjects();
    EXPECT_EQ(Heard(), (std::vector<std::string>{"statue.wav", "front.wav"}));
    World.DirectionFacing = 180;  // turned away, the cue comes from behind
    UpdateObjects();
    // The focus is still the statue, so the cue comes without its name.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"behind.wav"}));
    EXPECT_EQ(World.FocusedObject, 1);
}

TEST_F(ObjectPassTest, AStickyFocusHoldsItsObjectAndCuesANewOne) {
    Def.FocusedObjectOnly = -1;
    Def.LocatorArrivalOn = 1;
    Def.LocatorStaysOn = true;
    World.ObjectLocatorOn = -1;
    int32_t statue = Put(3, 5.5f, 1.5f, 0, "statue.wav");
    UpdateObjects();
    EXPECT_EQ(World.FocusedObject, statue);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"front.wav"}));
    int32_t coin = Put(3, 2.5f, 1.5f, 0, "coin.wav");  // nearer, and new
    UpdateObjects();
    EXPECT_EQ(World.FocusedObject, statue);
    // The exact match also shows that the held object's front cue is not repeated on this pass.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"newobject.wav"}));
    // Once reached, the statue is marked and passed over for the coin.
    World.PlayerX = 5.4f;
    UpdateObjects();
    EXPECT_EQ(Heard(), (std::vector<std::string>{"arrival.wav"}));
    // From 4.5 the statue is 1 cell away and the coin 2, so choosing by distance alone would
    // return to the statue. Focus on the coin proves the mark is kept.
    World.PlayerX = 4.5f;
    UpdateObjects();
    EXPECT_EQ(World.FocusedObject, coin);
}

TEST_F(ObjectPassTest, ArrivingAtADoorThatOpensItselfPressesEnter) {
    Def.LocatorArrivalOn = 1;
    Def.LocatorStaysOn = true;
    World.ObjectLocatorOn = -1;
    // The door's cell has to start as wall; in the fixture's open corridor the last check would
    // pass without a door opening.
    testing::LayOutMap({"##########",  //
                        "#..#.....#",  //
                        "##########"});
    // Arrival works by pressing Enter, so the key needs its use binding here, which the shared
    // set-up does not make.
    Bind(kKeyEnter, 3);
    int32_t door = Put(2, 3.5f, 1.5f, 0, "door.wav");
    Obj(door).Size = 0.5f;
    Obj(door).Value1 = 1;
    Obj(door).SoundWave = "door.wav";
    World.PlayerX = 2.85f;
    UpdateObjects();
    EXPECT_TRUE(InOrder(Heard(), {"arrival.wav", "door.wav"}));
    EXPECT_FALSE(Data.LevelMap(4, 2) & kWallBit);
}

}  // namespace
}  // namespace vorrik
