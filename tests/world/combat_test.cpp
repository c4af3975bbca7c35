#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/data/definition.h"
#include "engine/data/world_tables.h"
#include "engine/input/activities.h"
#include "engine/input/input_state.h"
#include "engine/input/joystick_input.h"
#include "engine/input/key_dispatch.h"
#include "engine/shell/upcalls.h"
#include "engine/start/game_loop.h"
#include "engine/world/combat.h"
#include "engine/world/monster_attacks.h"
#include "world/monster_fixture.h"

namespace vorrik {
namespace {

using testing::MonsterTest;

// Trigger runs the firing asked for: (trigger row, source kind, source row).
std::vector<std::vector<int32_t>> g_runs;
constexpr int kSpace = 32;

// A 12 x 12 open level played through the real game step, with the player at (2.5, 5.5)
// facing east and the sounds of the weapons in the game folder.
class CombatTest : public MonsterTest {
  protected:
    void SetUp() override {
        MonsterTest::SetUp();
        OpenSounds({"shot.wav", "miss.wav", "empty.wav", "click.wav", "missile.wav", "wind.wav",
                    "loop.wav", "name.wav", "hit.wav", "wall.wav"});
        g_runs.clear();
        Up.RunTrigger = [](int32_t t, int32_t kind, int32_t row, int32_t) {
            g_runs.push_back({t, kind, row});
        };
        Shell.Game.GamePlayOn = true;
        World.PlayerX = 2.5f;
        World.PlayerY = 5.5f;
        World.DirectionFacing = 0;
        Def.AmmoEmptySound = "empty.wav";
        Def.NoAmmoSound = "click.wav";
        Def.ChargeSound = "wind.wav";
        long row = ++Def.KeyBindingCount;
        Def.KeyBindings[row].KeyBindingKeyCode = kSpace;
        Def.KeyBindings[row].KeyBindingRef = kActivityFire;
        Data.WeaponCount = 3;
        World.CurrentWeapon = 1;
        World.WeaponCarried[1] = -1;
        Weapon(1, 0, 5);
        World.AmmoCounts[1] = 10;
        // Game time past every weapon's first interval.
        Run(0.6);
    }
    static WeaponRecord& Weapon(int32_t w, int32_t flags, float range) {
        WeaponRecord& r = Data.WeaponTable[w];
        r.Flags = flags;
        r.Range = range;
        r.FireInterval = 0.5f;
        r.AmmoType = 1;
        r.FireSound = "shot.wav";
        r.Sound3 = "miss.wav";
        r.NameWave = "name.wav";
        return r;
    }
    // Runs the game step every millisecond of virtual time for the given seconds.
    void Run(double seconds) {
        for (double t = 0; t < seconds; t += 0.001) {
            hp->clock.Sleep(0.001);
            ASSERT_EQ(GameStep(), LoopExit::Stay);
        }
    }
    // The fire key is the space bar; the weapon keys come in as activity numbers.
    static void Activity(int activity) {
        int code = activity == kActivityFire ? kSpace : activity;
        int shift = activity == kActivityFire ? 0 : kShiftActivity;
        Form_KeyDown(code, shift);
    }
    static void ReleaseFire() {
        int code = kSpace, shift = 0;
        Form_KeyUp(code, shift);
    }
    static int BusySlots() {
        int n = 0;
        for (long s = 1; s <= 20; ++s) n += World.ProjectileX[s] != 0;
        return n;
    }
};

TEST_F(CombatTest, AHitscanShotFiresOnceSpendsARoundAndMissesAtTheEndOfItsRange) {
    Data.WeaponFireTrigger[1] = 7;
    Data.PlayerShootsTrigger = 9;
    int32_t m = AddMonster(5.5f, 5.5f, 180, 0, 0);
    Data.WeaponTable[1].ProjectileSpeed = 0.2f;
    Data.WeaponTable[1].Damage = 5;
    Activity(kActivityFire);
    Run(0.05);
    EXPECT_EQ(TimesStarted("shot.wav"), 1);
    EXPECT_EQ(World.AmmoCounts[1], 9);
    EXPECT_FALSE(Input.AutoFire);  // one shot per press
    EXPECT_EQ(g_runs,
              (std::vector<std::vector<int32_t>>{{7, kSourcePlayer, 0}, {9, kSourcePlayer, 0}}));
    ASSERT_EQ(BusySlots(), 1);  // waits out its flight time
    EXPECT_EQ(World.ProjectileWeapon[1], 1);
    EXPECT_FLOAT_EQ(World.ProjectileReach[1], 5);
    EXPECT_EQ(TimesStarted("miss.wav"), 0);
    Run(0.2);
    EXPECT_EQ(BusySlots(), 0);
    EXPECT_EQ(TimesStarted("miss.wav"), 1);  // nothing in its path was hit
    // The miss is placed at the point before the last step, near the end of the range.
    EXPECT_NEAR(Audio.SoundX, 2.5f + 4.9f, 0.11f);
    EXPECT_NEAR(Audio.SoundY, 5.5f, 1e-3);
    // The monster in line had not noticed the player; once it has, the next shot takes it.
    EXPECT_EQ(M(m).HitPoints, 10);
    // Noticed, and within hearing, so the monster pass keeps it sounding.
    Def.DetectionBaseRange = Shell.Turn.DetectionRange = 20;
    M(m).SoundBuffer1 = 999;
    Run(0.5);
    Activity(kActivityFire);
    Run(0.3);
    EXPECT_EQ(BusySlots(), 0);
    EXPECT_LT(M(m).HitPoints, 10);
    EXPECT_EQ(TimesStarted("miss.wav"), 1);
}

TEST_F(CombatTest, AHeldAutomaticWeaponFiresOncePerIntervalAndAPlainOneOncePerPress) {
    for (bool automatic : {false, true}) {
        Data.WeaponTable[1].Flags = automatic ? WeaponFlags::AutomaticFire : 0;
        size_t from = hp->sound.calls.size();
        Activity(kActivityFire);  // held down: no release during the run
        Run(1.3);
        // Shots at once, after 0.5 s and after 1 s; a faster shot is refused.
        EXPECT_EQ(TimesStarted("shot.wav", from), automatic ? 3 : 1) << automatic;
        ReleaseFire();
        EXPECT_FALSE(Input.AutoFire);
        Run(0.6);
    }
}

TEST_F(CombatTest, AmmunitionRulesPlayTheEmptyAndNoAmmunitionSounds) {
    struct Case {
        int32_t count, endless;
        int shots, empties, clicks, left;
    };
    // Two presses each, the interval apart.
    for (Case c : {Case{1, 0, 1, 1, 1, 0}, Case{-1, 0, 2, 0, 0, -1}, Case{0, -1, 2, 2, 0, 0},
                   Case{5, 0, 2, 0, 0, 3}}) {
        World.AmmoCounts[1] = c.count;
        Input.EndlessAmmo = c.endless;
        size_t from = hp->sound.calls.size();
        for (int press = 0; press < 2; ++press) {
            Activity(kActivityFire);
            Run(0.6);
        }
        EXPECT_EQ(TimesStarted("shot.wav", from), c.shots) << c.count;
        EXPECT_EQ(TimesStarted("empty.wav", from), c.empties) << c.count;
        EXPECT_EQ(TimesStarted("click.wav", from), c.clicks) << c.count;
        EXPECT_EQ(World.AmmoCounts[1], c.left) << c.count;
    }
}

TEST_F(CombatTest, ALobbedShotFliesStepByStepAndLandsAtTheAimedDistance) {
    WeaponRecord& w = Weapon(1, WeaponFlags::Lobbed | WeaponFlags::FlyingSilent, 4);
    w.ProjectileSpeed = 4;  // one cell a second: a move of 0.1 cell every 0.1 s
    World.AimDistance = 1;
    Activity(kActivityFire);
    Run(0.05);
    ASSERT_EQ(BusySlots(), 1);
    EXPECT_FLOAT_EQ(World.ProjectileRangeLeft[1], 1);
    Run(0.5);
    EXPECT_NEAR(World.ProjectileX[1], 2.5f + 0.5f, 0.11f);
    float last = 0;
    for (int i = 0; i < 1000 && BusySlots() == 1; ++i) {
        last = World.ProjectileX[1];
        Run(0.01);
    }
    EXPECT_EQ(BusySlots(), 0);
    EXPECT_NEAR(last, 2.5f + 1, 0.11f);  // it came down at the aimed distance
    EXPECT_NEAR(Shell.Time.GameClock, 0.6 + 1.1, 0.15);
}

TEST_F(CombatTest, AnInstantLobbedShotIsDueAfterItsShareOfTheFlightTime) {
    WeaponRecord& w = Weapon(1, WeaponFlags::Lobbed, 4);
    w.ProjectileSpeed = 2;
    World.AimDistance = 2;  // half the range: due after half the flight time
    Activity(kActivityFire);
    Run(0.9);
    EXPECT_EQ(BusySlots(), 1);
    EXPECT_FLOAT_EQ(World.ProjectileReach[1], 2);
    Run(0.15);
    EXPECT_EQ(BusySlots(), 0);
}

TEST_F(CombatTest, AHomingMissileTurnsTowardItsTargetAndCarriesItsSound) {
    WeaponRecord& w = Weapon(1, WeaponFlags::FlyingObject, 8);
    w.ProjectileSpeed = 8;  // 0.1 s per move
    w.HomingRate = 50;      // 5 degrees per move
    w.FireSound = "missile.wav";
    int32_t m = AddMonster(2.5f, 9.5f, 270, 0, 0);  // due north of the player
    World.AimTarget = m;
    Activity(kActivityFire);
    Run(0.05);
    ASSERT_EQ(BusySlots(), 1);
    int32_t carrier = World.ProjectileObject[1];
    ASSERT_GT(carrier, 0);
    EXPECT_EQ(Data.ObjectTable[carrier].ObjectType, 98);
    EXPECT_EQ(Data.ObjectTable[carrier].MonsterNumber, m);
    EXPECT_EQ(TimesStarted("missile.wav"), 1);
    EXPECT_EQ(TimesStarted("shot.wav"), 0);
    std::vector<float> headings;
    for (int i = 0; i < 4; ++i) {
        Run(0.1);
        headings.push_back(World.ProjectileHeading[1]);
    }
    for (size_t i = 1; i < headings.size(); ++i) EXPECT_GT(headings[i], headings[i - 1]);
    EXPECT_GT(World.ProjectileY[1], 5.5f);  // it bends north
    EXPECT_FLOAT_EQ(Data.ObjectTable[carrier].PositionX, World.ProjectileX[1]);
    // Removing the carrier ends the shot and its sound at the next visit.
    Data.ObjectTable[carrier].ObjectType = 0;
    Run(0.01);
    EXPECT_EQ(BusySlots(), 0);
}

TEST_F(CombatTest, ACarrierThatFliesPastItsRangeVanishesSilently) {
    WeaponRecord& w = Weapon(1, WeaponFlags::FlyingObject, 1);
    w.ProjectileSpeed = 0.5f;
    w.FireSound = "missile.wav";
    Activity(kActivityFire);
    Run(1);
    EXPECT_EQ(BusySlots(), 0);
    EXPECT_EQ(Data.ObjectTable[1].ObjectType, 0);
    EXPECT_EQ(TimesStarted("miss.wav"), 0);
}

TEST_F(CombatTest, SettingsThatAreZeroOrOutOfRangeSkipTheirStatements) {
    // No range, no sight step, a weapon number and an ammunition type beyond the tables.
    WeaponRecord& w = Weapon(1, WeaponFlags::Lobbed | WeaponFlags::FlyingObject, 0);
    w.AmmoType = 99;
    Activity(kActivityFire);
    Run(0.1);
    EXPECT_EQ(World.AmmoCounts[1], 10);  // an unknown ammunition type spends nothing
    World.CurrentWeapon = 77;
    Input.AutoFire = true;
    Run(0.1);
    World.CurrentWeapon = 1;
    World.ProjectileX[5] = 3;
    World.ProjectileWeapon[5] = 500;
    World.ProjectileObject[6] = 40000;
    World.ProjectileX[6] = 3;
    World.ProjectileWeapon[6] = 1;
    Def.SightStep = 0;
    Run(0.1);
    EXPECT_EQ(World.ProjectileX[5], 0);  // a shot of no weapon ends
    EXPECT_FALSE(Shell.ErrorFlag);
}

TEST_F(CombatTest, AShotThatLeavesTheMapFreesItsSlotAndItsCarriersSound) {
    struct Case {
        const char* name;
        float x, y, facing;
    };
    // A missile that flies through walls, fired toward the edge 1.5 cells away.
    for (Case c : {Case{"west", 1.5f, 5.5f, 180}, Case{"east", 10.5f, 5.5f, 0},
                   Case{"north", 5.5f, 10.5f, 90}, Case{"south", 5.5f, 1.5f, 270}}) {
        WeaponRecord& w = Weapon(1, WeaponFlags::FlyingObject | WeaponFlags::PassesThrough, 40);
        w.ProjectileSpeed = 4;  // a move of 0.1 cell every 0.01 s
        w.FireSound = "missile.wav";
        World.PlayerX = c.x;
        World.PlayerY = c.y;
        World.DirectionFacing = c.facing;
        Activity(kActivityFire);
        Run(0.05);
        ASSERT_EQ(BusySlots(), 1) << c.name;
        const int32_t carrier = World.ProjectileObject[1];
        ASSERT_GT(carrier, 0) << c.name;
        const auto sound = static_cast<long>(Data.ObjectTable[carrier].Value2);
        ASSERT_NE(Audio.SoundBuffers[sound].Buffer, 0) << c.name;
        Run(0.3);  // three cells on: out of the map, far short of the range
        EXPECT_EQ(BusySlots(), 0) << c.name;
        EXPECT_EQ(Data.ObjectTable[carrier].ObjectType, 0) << c.name;
        EXPECT_EQ(Audio.SoundBuffers[sound].Buffer, 0) << c.name;
        Run(0.5);
    }
}

TEST_F(CombatTest, AFlyingShotStoppedWithoutABlastHitsOnceAndEnds) {
    struct Case {
        const char* name;
        int32_t flags;
        bool wall;
    };
    Data.WeaponHitsTrigger[1] = 7;
    Def.DetectionBaseRange = Shell.Turn.DetectionRange = 20;
    for (Case c : {Case{"silent bolt", WeaponFlags::FlyingSilent, false},
                   Case{"bolt with a carrier", WeaponFlags::FlyingObject, false},
                   Case{"silent bolt into a wall", WeaponFlags::FlyingSilent, true}}) {
        WeaponRecord& w = Weapon(1, c.flags, 8);
        w.ProjectileSpeed = 0.8f;  // a move of 0.1 cell every 0.01 s
        w.Damage = 2;
        w.Sound2 = "hit.wav";
        w.Sound4 = "wall.wav";
        w.FireSound = "missile.wav";
        Data.MonsterCount = 0;
        const int32_t m = AddMonster(5.5f, 5.5f, 180, 0, 0);
        M(m).SoundBuffer1 = 999;
        M(m).HitPoints = 1000;
        M(m).Size = 0.15f;
        if (c.wall) WallAt(5.5f, 5.5f);
        g_runs.clear();
        const size_t from = hp->sound.calls.size();
        Activity(kActivityFire);
        Run(0.05);
        const int32_t carrier = World.ProjectileObject[1];
        Run(0.45);  // the target is met after about 0.3 s; the range lasts 0.8 s
        EXPECT_EQ(BusySlots(), 0) << c.name;
        Run(1);
        if (c.wall) {
            EXPECT_EQ(TimesStarted("wall.wav", from), 1) << c.name;
            EXPECT_EQ(M(m).HitPoints, 1000) << c.name;
            Data.LevelMap(Column(5.5f), Column(5.5f)) &= ~kWallBit;
        } else {
            // One hit of damage 2 takes from 2 to 7 points.
            EXPECT_EQ(TimesStarted("hit.wav", from), 1) << c.name;
            EXPECT_GE(1000 - M(m).HitPoints, 2) << c.name;
            EXPECT_LE(1000 - M(m).HitPoints, 7) << c.name;
        }
        EXPECT_EQ(g_runs.size(), 1u) << c.name;
        if (carrier > 0) {
            EXPECT_EQ(Data.ObjectTable[carrier].ObjectType, 0) << c.name;
        }
    }
}

TEST_F(CombatTest, AnInstantShotCoversItsWholeReachAndALongOneEndsAtTheMapsEdge) {
    Data.WeaponTable[1].ProjectileSpeed = 0;
    // Range 1 in steps of 0.1: the miss sounds at the point before the tenth step.
    Data.WeaponTable[1].Range = 1;
    Activity(kActivityFire);
    Run(0.01);
    ASSERT_EQ(BusySlots(), 0);
    EXPECT_EQ(TimesStarted("miss.wav"), 1);
    EXPECT_NEAR(Audio.SoundX, 2.5f + 0.9f, 0.01f);
    // A range no sum of tenths can reach, through walls: the shot ends past the edge.
    Run(0.5);
    Weapon(1, WeaponFlags::PassesThrough, 2.1e6f).ProjectileSpeed = 0;
    Activity(kActivityFire);
    Run(0.01);
    EXPECT_EQ(BusySlots(), 0);
}

// A monster at (6.5, 5.5) facing west toward the player, armed with weapon 2.
class MonsterAttackTest : public CombatTest {
  protected:
    void SetUp() override {
        CombatTest::SetUp();
        WeaponRecord& w = Weapon(2, 0, 6);
        w.FiringArc = 45;
        w.FireSound = "shot.wav";
        monster_ = AddMonster(6.5f, 5.5f, 180, 0, 0);
        M(monster_).Weapon = 2;
        M(monster_).AmmoCount = 5;
        M(monster_).HitProbability = 1;
        M(monster_).DetectDistance = 8;
        StartLoop(monster_, "loop.wav");
    }
    int32_t monster_ = 0;
};

TEST_F(MonsterAttackTest, AMonsterFiresOnlyWithinItsArcRangeAndSight) {
    struct Case {
        const char* name;
        float direction, range, detect;
        bool wall, invisible, fires;
    };
    for (Case c : {Case{"in line", 180, 6, 8, false, false, true},
                   Case{"outside the arc", 90, 6, 8, false, false, false},
                   Case{"at the arc's edge", 225, 6, 8, false, false, true},
                   Case{"out of range", 180, 3, 8, false, false, false},
                   Case{"beyond detection", 180, 6, 3, false, false, false},
                   Case{"behind a wall", 180, 6, 8, true, false, false},
                   Case{"invisible player", 180, 6, 8, false, true, false}}) {
        FreeProjectileSlots();
        M(monster_).Direction = c.direction;
        M(monster_).DetectDistance = c.detect;
        M(monster_).NextAttackTime = 0;
        M(monster_).AmmoCount = 5;
        Data.WeaponTable[2].Range = c.range;
        Input.Invisibility = c.invisible ? -1 : 0;
        if (c.wall) WallAt(4.5f, 5.5f);
        size_t from = hp->sound.calls.size();
        MonsterAttacksStep();
        EXPECT_EQ(BusySlots(), c.fires ? 1 : 0) << c.name;
        EXPECT_EQ(TimesStarted("shot.wav", from), c.fires ? 1 : 0) << c.name;
        EXPECT_EQ(M(monster_).AmmoCount, c.fires ? 4 : 5) << c.name;
        if (c.wall) Data.LevelMap(Column(4.5f), Column(5.5f)) &= ~kWallBit;
    }
}

TEST_F(MonsterAttackTest, TheShotLeavesTheMonstersEdgeAimedTrueAndSetsTheNextAttackTime) {
    M(monster_).Size = 0.5f;
    M(monster_).HitFrequency = 2;
    hp->clock.Sleep(0.001);
    GameStep();
    float fired = Shell.Time.GameClock;
    ASSERT_EQ(BusySlots(), 1);
    EXPECT_NEAR(World.ProjectileHeading[1], 180, 1e-3);
    EXPECT_NEAR(World.ProjectileX[1], 6.0f, 1e-3);
    EXPECT_EQ(World.ProjectileOwner[1], monster_);
    EXPECT_NEAR(World.ProjectileDue[1], fired, 0.01);  // half of no flight time
    EXPECT_NEAR(M(monster_).DetectDistance, std::sqrt(12.f * 12 + 12 * 12), 1e-3);
    float gap = M(monster_).NextAttackTime - fired;
    EXPECT_GE(gap, 0.5f);
    EXPECT_LT(gap, 4.0f);
    // With no spread of its own the monster fires at its weapon's interval.
    M(monster_).HitFrequency = 0;
    M(monster_).NextAttackTime = 0;
    FreeProjectileSlots();
    MonsterAttacksStep();
    EXPECT_FLOAT_EQ(M(monster_).NextAttackTime, Shell.Time.GameClock + 0.5f);
}

// The game step holds the monsters' fire only while WillNotBeTargeted is -1 (the cheat's
// and a script's "on"); any other value a script stores lets them fire.
TEST_F(MonsterAttackTest, OnlyMinusOneInWillNotBeTargetedHoldsTheirFire) {
    for (int32_t value : {-1, 1, 0}) {
        Input.WillNotBeTargeted = value;
        M(monster_).NextAttackTime = 0;
        FreeProjectileSlots();
        hp->clock.Sleep(0.001);
        GameStep();
        EXPECT_EQ(BusySlots(), value == -1 ? 0 : 1) << value;
    }
}

TEST_F(MonsterAttackTest, TheLastRoundRunsTheNoAmmunitionTriggerOnce) {
    M(monster_).AmmoCount = 1;
    M(monster_).TriggerNumber = 12;
    M(monster_).Attributes = MonsterAttr::kTriggerOnNoAmmo | MonsterAttr::kTriggerOnceOnly;
    MonsterAttacksStep();
    EXPECT_EQ(M(monster_).AmmoCount, 0);
    EXPECT_EQ(g_runs, (std::vector<std::vector<int32_t>>{{12, kSourceMonster, monster_}}));
    EXPECT_EQ(M(monster_).Attributes & MonsterAttr::kTriggerOnNoAmmo, 0);
    M(monster_).NextAttackTime = 0;
    FreeProjectileSlots();
    MonsterAttacksStep();  // out of rounds: no more shots
    EXPECT_EQ(BusySlots(), 0);
}

TEST_F(MonsterAttackTest, AMonstersBoltStoppedByThePlayerHitsOnce) {
    WeaponRecord& w = Data.WeaponTable[2];
    w.Flags = WeaponFlags::FlyingSilent;
    w.ProjectileSpeed = 0.6f;  // a move of 0.1 cell every 0.01 s
    w.Sound2 = "hit.wav";
    M(monster_).HitPower = 2;
    M(monster_).AmmoCount = 1;
    M(monster_).Size = 0.2f;
    World.HitPoints = World.MaxHitPoints = 100;
    const size_t from = hp->sound.calls.size();
    Run(1);
    EXPECT_EQ(BusySlots(), 0);
    EXPECT_EQ(TimesStarted("hit.wav", from), 1);
    // Power 2 from close by: at most 4 points a hit.
    EXPECT_LT(World.HitPoints, 100);
    EXPECT_GE(World.HitPoints, 96);
}

TEST(AimErrorRules, TheFirstRuleOfTheWeaponDecidesTheMiss) {
    struct Case {
        int32_t flags;
        int rule;
        float heading, reach, rangeLeft;
    };
    // AimError 2, range 10, flight time 5, homing rate 4, target 5 away, side +1,
    // r1 0.5, r2 0.25.
    for (Case c : {Case{WeaponFlags::FlyingSilent, 1, 102.5f, 10, 25},
                   Case{WeaponFlags::FlyingObject | WeaponFlags::FlyingSilent, 2, 113, 10, 20},
                   Case{WeaponFlags::ExplodesOnImpact, 3, 102.5f, 15, 20},
                   Case{WeaponFlags::Lobbed, 4, 110, 10, 20}}) {
        WeaponRecord w;
        w.Flags = c.flags;
        w.AimError = 2;
        w.Range = 10;
        w.ProjectileSpeed = 5;
        w.HomingRate = 4;
        EXPECT_EQ(AimErrorRule(w), c.rule);
        ShotAim aim{100, 10, 20};
        ApplyAimError(w, 5, 1, 0.5f, 0.25f, aim);
        EXPECT_FLOAT_EQ(aim.heading, c.heading) << c.rule;
        EXPECT_FLOAT_EQ(aim.reach, c.reach) << c.rule;
        EXPECT_FLOAT_EQ(aim.rangeLeft, c.rangeLeft) << c.rule;
        w.Range = 0;  // no range: the carrier's miss is skipped
        ShotAim still{100, 10, 20};
        if (c.rule == 2) ApplyAimError(w, 5, -1, 0, 0, still);
        EXPECT_FLOAT_EQ(still.heading, 100);
    }
}

TEST_F(CombatTest, TheFireFlagsToggleChargeOrHoldTheFire) {
    Data.WeaponTable[2] = Data.WeaponTable[1];
    Data.WeaponTable[2].Flags = WeaponFlags::ToggleAutoFire;
    Data.WeaponTable[3] = Data.WeaponTable[1];
    Data.WeaponTable[3].Flags = WeaponFlags::ChargedShot;
    Data.WeaponTable[3].Range = 10;
    // Plain: held until the fire key is released.
    Activity(kActivityFire);
    EXPECT_TRUE(Input.AutoFire);
    EXPECT_EQ(Input.FireKeyCode, kSpace);
    ReleaseFire();
    EXPECT_FALSE(Input.AutoFire);
    // Toggle: on, a release does not end it, the next press does.
    World.CurrentWeapon = 2;
    Activity(kActivityFire);
    ReleaseFire();
    EXPECT_TRUE(Input.AutoFire);
    Activity(kActivityFire);
    EXPECT_FALSE(Input.AutoFire);
    // Charged: wind up, a repeat while held does nothing, a press after release throws.
    World.CurrentWeapon = 3;
    Run(0.6);
    Activity(kActivityFire);
    EXPECT_TRUE(Input.Charging);
    EXPECT_EQ(TimesStarted("wind.wav"), 1);
    Run(1);
    Activity(kActivityFire);  // auto-repeat: still held
    EXPECT_TRUE(Input.Charging);
    ReleaseFire();
    Run(1);
    Activity(kActivityFire);
    EXPECT_FALSE(Input.Charging);
    EXPECT_NEAR(World.AimDistance, 2.0 / 4 * 10, 0.05);
    // No ammunition: the click and no wind-up.
    World.AmmoCounts[1] = 0;
    Run(0.6);
    size_t from = hp->sound.calls.size();
    Activity(kActivityFire);
    EXPECT_FALSE(Input.Charging);
    EXPECT_EQ(TimesStarted("click.wav", from), 1);
    // A wind-up held past the charge time fizzles.
    World.AmmoCounts[1] = 3;
    Activity(kActivityFire);
    ASSERT_TRUE(Input.Charging);
    Run(4.1);
    EXPECT_FALSE(Input.Charging);
}

// A toggled fire belongs to the weapon it was switched on for: choosing another weapon, by
// its key, by the weapon menu or by a controller button that sends its key, ends it.
TEST_F(CombatTest, ChoosingAnotherWeaponEndsAToggledFire) {
    constexpr int kKeyB = 66, kDown = 40, kEnter = 13;
    Data.WeaponTable[1].Flags = WeaponFlags::ToggleAutoFire;
    World.WeaponCarried[2] = -1;
    Weapon(2, WeaponFlags::AutomaticFire, 5).FireSound = "loop.wav";
    World.AmmoCounts[1] = 1000;
    long row = ++Def.KeyBindingCount;
    Def.KeyBindings[row].KeyBindingKeyCode = kKeyB;
    Def.KeyBindings[row].KeyBindingRef = kActivityWeaponFirst + 1;
    hp->input.joysticks = {"Pad"};
    WriteAll(Shell.Folders.UserFolder + "joystick.ini", "BUTTON1 = B\n");
    DiInit();
    ASSERT_TRUE(Input.Joystick.JoystickDevice.Exists());
    Input.JoystickOption = -1;
    PollJoystick2();
    struct Case {
        const char* name;
        std::function<void()> choose;
    } cases[] = {
        {"its key", [] { Activity(kActivityWeaponFirst + 1); }},
        {"the weapon menu",
         [this] {
             Activity(kActivityWeaponMenu);
             hp->window.PressAt(hp->clock.now + 0.01, kDown);
             hp->window.PressAt(hp->clock.now + 0.02, kEnter);
             GameLoopTurn();  // serves the menu, which takes the keys
             EXPECT_FALSE(Input.InMenu);
         }},
        {"a controller button",
         [this] {
             hp->input.state.buttons[0] = true;
             PollJoystick2();
             hp->input.state.buttons[0] = false;
             PollJoystick2();
         }},
    };
    for (const Case& c : cases) {
        World.CurrentWeapon = 1;
        Activity(kActivityFire);
        ReleaseFire();
        size_t from = hp->sound.calls.size();
        Run(1.2);
        EXPECT_EQ(TimesStarted("shot.wav", from), 3) << c.name << ": the toggled fire runs";
        c.choose();
        EXPECT_EQ(World.CurrentWeapon, 2) << c.name;
        EXPECT_FALSE(Input.AutoFire) << c.name;
        from = hp->sound.calls.size();
        Run(3);
        EXPECT_EQ(TimesStarted("loop.wav", from), 0) << c.name << ": the new weapon waits";
        EXPECT_EQ(TimesStarted("shot.wav", from), 0) << c.name;
    }
}

TEST_F(CombatTest, WeaponKeysChooseOwnedWeaponsAndQuickFireFiresThem) {
    Def.WeaponUnavailableSound = "click.wav";
    Activity(kActivityWeaponFirst + 1);  // weapon 2 is not carried
    EXPECT_EQ(World.CurrentWeapon, 1);
    World.WeaponCarried[2] = -1;
    Weapon(2, 0, 5);
    Activity(kActivityWeaponFirst + 1);
    EXPECT_EQ(World.CurrentWeapon, 2);
    EXPECT_FALSE(Input.AutoFire);
    Run(1);
    EXPECT_EQ(TimesStarted("click.wav"), 1);
    EXPECT_EQ(TimesStarted("name.wav"), 1);
    // Quick fire with a toggle: the key switches continuous fire on and off.
    Data.WeaponTable[1].Flags = WeaponFlags::QuickFire | WeaponFlags::ToggleAutoFire;
    Activity(kActivityWeaponFirst);
    EXPECT_EQ(World.CurrentWeapon, 1);
    EXPECT_TRUE(Input.AutoFire);
    Run(1.1);
    Activity(kActivityWeaponFirst);
    EXPECT_FALSE(Input.AutoFire);
    EXPECT_EQ(TimesStarted("shot.wav"), 3);
}

}  // namespace
}  // namespace vorrik
