/*
 * Fires shots and sets off blasts on a small open map and checks what they do to hit points, wall
 * cells, object rows, sounds and triggers. Shoot fills projectile slot 1 and lets ProjectilesStep
 * move it, while the blast tests call the blast functions directly. Trigger runs are not carried
 * out but noted in g_runs, which the tests clear between shots. Damage is random, so a test that
 * needs the exact figure seeds the generator, makes the same draws itself in the same order, then
 * seeds again before the shot.
 */
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/base/numbers.h"
#include "engine/base/random.h"
#include "engine/base/text.h"
#include "engine/data/definition.h"
#include "engine/data/world_tables.h"
#include "engine/input/input_state.h"
#include "engine/shell/upcalls.h"
#include "engine/triggers/trigger_state.h"
#include "engine/triggers/weapon_hit_rules.h"
#include "engine/world/blasts.h"
#include "engine/world/geometry.h"
#include "engine/world/projectile_flight.h"
#include "world/monster_fixture.h"

namespace vorrik {
namespace {

using testing::MonsterTest;

// Trigger runs asked for: (trigger row, source kind, source row).
std::vector<std::vector<int32_t>> g_runs;
using Runs = std::vector<std::vector<int32_t>>;

// Shots of weapon 1 on a 12 x 12 open level at the middle difficulty, with the player at
// (2.5, 5.5) and 100 hit points.
class ShotHitTest : public MonsterTest {
  protected:
    // The base set-up runs first and the values here go on top of it. g_runs is a global that
    // outlives a single test, so it is emptied here as well.
    void SetUp() override {
        MonsterTest::SetUp();
        OpenSounds({"hit.wav", "miss.wav", "wall.wav", "hurt.wav", "gone.wav", "fall.wav"});
        g_runs.clear();
        // Stands in for the trigger engine: it notes the trigger row and its source and drops the
        // fourth argument. It captures nothing, so it has to write to a global.
        Up.RunTrigger = [](int32_t t, int32_t kind, int32_t row, int32_t) {
            g_runs.push_back({t, kind, row});
        };
        World.PlayerX = 2.5f;
        World.PlayerY = 5.5f;
        World.HitPoints = World.MaxHitPoints = 100;
        Def.HurtSound = "hurt.wav";
        Def.WallBlastSound = "fall.wav";
        Def.ObjectDestroyedSound = "gone.wav";
        Data.WeaponCount = 1;
        WeaponRecord& w = Data.WeaponTable[1];
        w.Damage = 100;
        w.Range = 8;
        w.Sound2 = "hit.wav";
        w.Sound3 = "miss.wav";
        w.Sound4 = "wall.wav";
        Shell.Time.GameClock = 10;
    }
    static WeaponRecord& W() { return Data.WeaponTable[1]; }
    // An instant shot of weapon 1 from (x, y) along the heading, fired by `owner` (0 the
    // player), moved at once.
    static void Shoot(float x, float y, float heading, int32_t owner = 0) {
        // A ProjectileX of 0 means the slot is empty, which is how the tests see that a shot has
        // ended. A shot therefore can't start at x 0.
        World.ProjectileX[1] = x;
        World.ProjectileY[1] = y;
        World.ProjectileZ[1] = 0;
        World.ProjectileHeading[1] = heading;
        World.ProjectilePitch[1] = 0;
        World.ProjectileDue[1] = 0;
        // The range is copied from the weapon at this moment, so changes to W() have to be made
        // before Shoot is called.
        World.ProjectileReach[1] = W().Range;
        World.ProjectileOwner[1] = owner;
        World.ProjectileWeapon[1] = 1;
        World.ProjectileObject[1] = 0;
        ProjectilesStep();
    }
    static int32_t AddObject(int32_t type, float x, float y, int32_t attributes) {
        int32_t i = ++Data.ObjectCount;
        Data.ObjectTable.Resize(i);
        ObjectRecord& o = Data.ObjectTable[i];
        // Some tests set ObjectCount back to 0 and use row 1 again, so the row is reset to a
        // default record before it is filled.
        o = ObjectRecord{};
        o.ObjectId = i;
        o.ObjectType = type;
        o.PositionX = x;
        o.PositionY = y;
        o.Attributes = attributes;
        return i;
    }
    static ObjectRecord& O(int32_t i) { return Data.ObjectTable[i]; }
    // Seeds the generator and takes the draw that playing the hit sound makes before the
    // damage is rolled.
    static void SkipHitSoundDraw(uint64_t seed) {
        // Call this before predicting a shot's damage. A blast called directly makes no such draw
        // first, so its test seeds and rolls at once.
        SeedRandom(seed);
        Rnd();
    }
    static bool IsWallCell(long c, long r) { return (Data.LevelMap(c, r) & kWallBit) != 0; }
};

TEST_F(ShotHitTest, APlayersShotHitsOnlyAMonsterThatNoticedThePlayer) {
    struct Case {
        const char* name;
        int32_t noticed, hitPoints, attributes, level, owner;
        bool shotsHitMonsters, hits;
    };
    // PlayerHitsTrigger runs when the player's shot hits a monster. PlayerHitTrigger, one letter
    // shorter and used in later tests, runs when the player is hit.
    Data.PlayerHitsTrigger = 4;
    const int32_t target = AddMonster(5.5f, 5.5f, 180, 0, 0);
    const int32_t shooter = AddMonster(9.5f, 9.5f, 180, 0, 0);
    M(target).Size = 0.15f;  // met at 2.9 cells out, whatever the rounding of the steps
    for (Case c : {Case{"noticed", 999, 500, 0, 3, 0, false, true},
                   Case{"last hit point", 999, 1, 0, 3, 0, false, true},
                   Case{"hard difficulty", 999, 500, 0, 6, 0, false, true},
                   Case{"not noticed", 0, 500, 0, 3, 0, false, false},
                   Case{"cannot be shot", 999, 500, MonsterAttr::kCantBeShot, 3, 0, false, false},
                   Case{"dead", 999, 0, 0, 3, 0, false, false},
                   Case{"a monster's shot", 999, 500, 0, 3, shooter, false, false},
                   Case{"shots hit monsters", 999, 500, 0, 3, shooter, true, true}}) {
        // The noticed state lives in SoundBuffer1: with 0 there the player's shot goes past the
        // monster and ends as a miss.
        M(target).SoundBuffer1 = c.noticed;
        M(target).HitPoints = c.hitPoints;
        M(target).Attributes = c.attributes;
        Shell.Game.ExperienceLevel = c.level;
        Def.MonsterShotsHitMonsters = c.shotsHitMonsters;
        World.PlayerY = c.owner > 0 ? 9.5f : 5.5f;  // out of a monster's line of fire
        g_runs.clear();
        // -1 is a mark that no damage figure would leave, so it shows whether the shot wrote its
        // result.
        Triggers.Result = -1;
        SkipHitSoundDraw(5);
        const double r = RandomBetween(0.15f, 0.85f);
        // The expected damage falls with the square root of the distance, with difficulty and with
        // the draw, and is rounded up. With a draw of 0.5 at level 3 it is 100 / (2 * 1.703 * 1 *
        // 0.5) = 58.7, so 59; at level 6 it is 29.4, so 30.
        const int32_t damage = RoundToInt32(
            Int(100 / (2 * MaxSingle(std::sqrt(2.9f), 1) * (c.level / 3.0) * r) + 0.9999));
        // Seeding again with the same number makes the shot draw the values just used for the
        // prediction. Any new draw between the hit sound and the damage roll would break the
        // match.
        SeedRandom(5);
        size_t from = hp->sound.calls.size();
        Shoot(2.5f, 5.5f, 0, c.owner);
        EXPECT_EQ(World.ProjectileX[1], 0) << c.name;
        // Hit points are not held at 0: the monster with 1 point left ends below zero by the rest
        // of the damage.
        EXPECT_EQ(M(target).HitPoints, c.hits ? c.hitPoints - damage : c.hitPoints) << c.name;
        EXPECT_EQ(TimesStarted("hit.wav", from), c.hits ? 1 : 0) << c.name;
        EXPECT_EQ(TimesStarted("miss.wav", from), c.hits ? 0 : 1) << c.name;
        // A monster's shot that hits another monster does the same damage but runs no trigger and
        // leaves Triggers.Result alone.
        const bool playerHits = c.hits && c.owner == 0;
        const Runs runs = playerHits ? Runs{{4, kSourceMonster, target}} : Runs{};
        EXPECT_EQ(g_runs, runs) << c.name;
        EXPECT_FLOAT_EQ(Triggers.Result, playerHits ? static_cast<float>(damage) : -1) << c.name;
    }
}

TEST_F(ShotHitTest, AMonstersShotHurtsThePlayerByArmourAndDifficulty) {
    struct Case {
        const char* name;
        int32_t armour;
        float protection;
        int32_t level, normal, invincible, attributes;
        bool hits;
        double factor;  // of the unarmoured damage at the middle difficulty
    };
    Data.PlayerHitTrigger = 6;
    const int32_t owner = AddMonster(6.5f, 5.5f, 180, 0, 0);
    M(owner).HitPower = 20;
    // The factor is level / normal * (1 - protection), so light armour at level 6 gives 6 / 3 *
    // 0.75 = 1.5. A normal level of 0 counts as factor 1, and so does an armour number beyond the
    // table. The invincible player loses nothing but is still hit, with sound and trigger, while
    // an ally's shot does not hit at all.
    for (Case c : {Case{"bare", 0, 0, 3, 3, 0, 0, true, 1},
                   Case{"half armour", 1, 0.5f, 3, 3, 0, 0, true, 0.5},
                   Case{"light armour, hard", 2, 0.25f, 6, 3, 0, 0, true, 1.5},
                   Case{"easy", 0, 0, 1, 3, 0, 0, true, 1.0 / 3},
                   Case{"armour beyond the table", 40, 0, 3, 3, 0, 0, true, 1},
                   Case{"no middle difficulty", 0, 0, 3, 0, 0, 0, true, 1},
                   Case{"invincible", 0, 0, 3, 3, -1, 0, true, 0},
                   Case{"ally", 0, 0, 3, 3, 0, MonsterAttr::kActsAsAlly, false, 0}}) {
        Data.CurrentArmour = c.armour;
        // Armour 40 has no entry in the protection table, so writing one would run past its end.
        if (c.armour < kMaxArmourTypes) Def.ArmourProtection[c.armour] = c.protection;
        Shell.Game.ExperienceLevel = c.level;
        Shell.Game.NormalExperienceLevel = c.normal;
        Input.TotallyInvincible = c.invincible;
        M(owner).Attributes = c.attributes;
        World.HitPoints = 100;
        g_runs.clear();
        Triggers.Result = -1;
        SkipHitSoundDraw(9);
        const double base = 20 / std::sqrt(3.9);  // fired from the monster's edge
        // The shot travels 6.4 - 2.5 = 3.9 cells. With a draw of 0.5 the bare player loses 2 *
        // 10.13 * 0.5 = 10.13 points, and half of that in half armour.
        const double expected = 2 * base * Rnd() * c.factor;
        SeedRandom(9);
        size_t from = hp->sound.calls.size();
        Shoot(6.4f, 5.5f, 180, owner);
        EXPECT_NEAR(World.HitPoints, 100 - expected, 1e-3) << c.name;
        EXPECT_EQ(TimesStarted("hit.wav", from), c.hits ? 1 : 0) << c.name;
        const Runs runs = c.hits ? Runs{{6, kSourcePlayer, 0}} : Runs{};
        EXPECT_EQ(g_runs, runs) << c.name;
        if (c.hits) {
            EXPECT_NEAR(Triggers.Result, expected, 1e-3) << c.name;
        }
    }
}

TEST_F(ShotHitTest, WithoutAHitTriggerTheHurtSoundPlaysAtMostEveryTwoSeconds) {
    const int32_t owner = AddMonster(6.5f, 5.5f, 180, 0, 0);
    // At this power a hit costs about one point at most, so the player outlives all four shots.
    M(owner).HitPower = 1;
    std::vector<int> heard;
    // The sound plays at 10, is held back at 11, plays again at 12.5 since 2.5 seconds have
    // passed, and is held back at 13. The counts below are running totals.
    for (float t : {10.0f, 11.0f, 12.5f, 13.0f}) {
        Shell.Time.GameClock = t;
        Shoot(6.4f, 5.5f, 180, owner);
        heard.push_back(TimesStarted("hurt.wav"));
    }
    EXPECT_EQ(heard, (std::vector<int>{1, 1, 2, 2}));
    EXPECT_LT(World.HitPoints, 100);
}

TEST_F(ShotHitTest, TheAttackersTriggerRunsOnceAndAFatalShotGoesOnIntoTheMonsters) {
    const int32_t owner = AddMonster(6.5f, 5.5f, 180, 0, 0);
    M(owner).HitPower = 20;
    M(owner).TriggerNumber = 12;
    M(owner).Attributes = MonsterAttr::kTriggerOnAttack | MonsterAttr::kTriggerOnceOnly;
    // Monsters' shots may hit monsters here, so an unhurt monster at x 1.5 proves that the shot
    // ended at the player and was not simply barred from hitting it.
    Def.MonsterShotsHitMonsters = true;
    const int32_t behind = AddMonster(1.5f, 5.5f, 0, 0, 0);  // beyond the player
    M(behind).SoundBuffer1 = 999;
    M(behind).HitPoints = 500;
    M(behind).Size = 0.15f;
    Shoot(6.4f, 5.5f, 180, owner);
    EXPECT_EQ(g_runs, (Runs{{12, kSourceMonster, owner}}));
    // The once-only mark works by taking the attack attribute away, which is why the second shot
    // below records no run.
    EXPECT_EQ(M(owner).Attributes & MonsterAttr::kTriggerOnAttack, 0);
    EXPECT_EQ(M(behind).HitPoints, 500);  // the shot stopped at the player
    // A fatal hit plays no hurt sound and lets the shot fly on at the same point.
    World.HitPoints = 0.5f;
    g_runs.clear();
    size_t from = hp->sound.calls.size();
    Shoot(6.4f, 5.5f, 180, owner);
    EXPECT_LE(World.HitPoints, 0);
    EXPECT_TRUE(g_runs.empty());
    EXPECT_EQ(TimesStarted("hurt.wav", from), 0);
    EXPECT_LT(M(behind).HitPoints, 500);
}

TEST_F(ShotHitTest, AnExplodingMonsterShotBlastsThePlayerWithItsHitPower) {
    const int32_t owner = AddMonster(6.5f, 5.5f, 180, 0, 0);
    M(owner).HitPower = 10;
    W().Flags = WeaponFlags::ExplodesOnImpact;
    // For an exploding weapon AimError holds the blast radius, so these tests set it even though
    // the shot flies straight.
    W().AimError = 1;   // the blast radius
    W().Damage = 1000;  // the player's shots' damage, not this one's
    Shoot(6.4f, 5.5f, 180, owner);
    EXPECT_EQ(World.ProjectileX[1], 0);
    EXPECT_GE(World.HitPoints, 100 - 15);  // one roll of 5 to 15 at the blast's centre
    EXPECT_LE(World.HitPoints, 100 - 5);
    EXPECT_TRUE(World.BlastHitSomething);
    std::vector<int> volumes;
    for (const auto& call : hp->sound.calls)
        if (call.op == "play" && EqualsNoCase(call.name, "hit.wav/3"))
            volumes.push_back(call.volume);
    // Volume 0 is the loud end of the scale; a blast out of the player's sight is expected at
    // Def.MonsterVolume instead.
    EXPECT_EQ(volumes, (std::vector<int>{0}));
    EXPECT_EQ(TimesStarted("miss.wav"), 0);
}

TEST_F(ShotHitTest, ABlastHurtsByDistanceAndAWallShieldsCompletely) {
    struct Case {
        const char* name;
        float distance;
        bool wall, monster, cantBeShot;
        int32_t level;
        double share;
    };
    Data.PlayerHitTrigger = 6;
    const int32_t m = AddMonster(9.5f, 9.5f, 0, 0, 0);
    M(m).Size = 0;
    // Radius 1 and damage 10, the blast east of the target.
    for (Case c : {Case{"inside the radius", 0.8f, false, false, false, 3, 1},
                   Case{"half way out", 1.5f, false, false, false, 3, 0.5},
                   Case{"hard", 1.5f, false, false, false, 6, 0.5},
                   Case{"twice the radius", 2, false, false, false, 3, 0},
                   Case{"behind a wall", 1.5f, true, false, false, 3, 0},
                   Case{"monster half way out", 1.5f, false, true, false, 3, 0.5},
                   Case{"monster, hard", 0.8f, false, true, false, 6, 1},
                   Case{"monster shots cannot touch", 1.5f, false, true, true, 3, 1},
                   Case{"monster behind a wall", 1.5f, true, true, false, 3, 0}}) {
        const float tx = 4.5f, ty = 5.5f;
        // Whichever of the two is not under test is moved more than two radii from the blast, so
        // it can't set BlastHitSomething.
        World.PlayerX = c.monster ? 2.5f : tx;
        World.PlayerY = c.monster ? 9.5f : ty;
        M(m).PositionX = c.monster ? tx : 9.5f;
        M(m).PositionY = ty;
        M(m).HitPoints = 1000;
        M(m).Attributes = c.cantBeShot ? MonsterAttr::kCantBeShot : 0;
        World.HitPoints = 100;
        Shell.Game.ExperienceLevel = c.level;
        // The wall fills the cell from x 5 to 6, between the target at 4.5 and the blast at 6.0.
        if (c.wall) WallAt(tx + 1, ty);
        g_runs.clear();
        SeedRandom(3);
        // The roll runs from half to one and a half times the damage, here 5 to 15. The full roll
        // counts within the radius and then falls in a straight line to nothing at twice the
        // radius, so distance 1.5 gives half.
        const double roll = Rnd() * 10 + 5;
        SeedRandom(3);
        World.BlastHitSomething = false;
        BlastCreatures(1, tx + c.distance, ty, 0, 10);
        // Difficulty works in opposite directions: at level 6 a full roll of 10 costs the player
        // 20 points but a monster only 5.
        const double f = c.level / 3.0;
        if (c.monster) {
            EXPECT_EQ(M(m).HitPoints, 1000 - RoundToInt32(c.share * roll / f)) << c.name;
            EXPECT_FLOAT_EQ(World.HitPoints, 100) << c.name;
        } else {
            EXPECT_NEAR(World.HitPoints, 100 - c.share * roll * f, 1e-3) << c.name;
            const Runs runs = c.share > 0 ? Runs{{6, kSourcePlayer, 0}} : Runs{};
            EXPECT_EQ(g_runs, runs) << c.name;
        }
        EXPECT_EQ(World.BlastHitSomething, c.share > 0) << c.name;
        if (c.wall) Data.LevelMap(Column(tx + 1), Column(ty)) &= ~kWallBit;
    }
    // The invincible player is healed after the blast, and its trigger still runs.
    Input.TotallyInvincible = -1;
    // A maximum above the present 100 tells a healed player from one who was merely left unhurt.
    World.MaxHitPoints = 120;
    g_runs.clear();
    // The last case above was a monster case, so the player still stands at (2.5, 9.5), the centre
    // of this blast.
    BlastCreatures(1, 2.5f, 9.5f, 0, 10);
    EXPECT_FLOAT_EQ(World.HitPoints, 120);
    EXPECT_EQ(g_runs, (Runs{{6, kSourcePlayer, 0}}));
}

TEST_F(ShotHitTest, AnExplosiveShotBreaksTheWallItHitsAndNoOther) {
    struct Case {
        const char* name;
        int32_t flags;
        bool wallGoes;
    };
    constexpr int32_t kExplodes = WeaponFlags::ExplodesOnImpact;
    for (Case c : {Case{"explodes and breaks walls", kExplodes | WeaponFlags::BreaksWalls, true},
                   Case{"breaks walls", WeaponFlags::BreaksWalls, true},
                   Case{"explodes", kExplodes, false}}) {
        // All three cells are built again for each case, because an earlier case may have broken
        // the middle one.
        for (float y : {4.5f, 5.5f, 6.5f}) WallAt(6.5f, y);
        W().Flags = c.flags;
        W().AimError = 0.5f;
        size_t from = hp->sound.calls.size();
        Shoot(2.5f, 5.5f, 0);
        EXPECT_EQ(World.ProjectileX[1], 0) << c.name;
        // NE on two booleans: the cell must be a wall exactly when the case says the wall does not
        // go.
        EXPECT_NE(IsWallCell(7, 6), c.wallGoes) << c.name;
        EXPECT_TRUE(IsWallCell(7, 5) && IsWallCell(7, 7)) << c.name;
        EXPECT_EQ(TimesStarted("fall.wav", from), c.wallGoes ? 1 : 0) << c.name;
        // The wall's impact is the shot's only sound: no blast or miss follows it.
        EXPECT_EQ(TimesStarted("wall.wav", from), 1) << c.name;
        EXPECT_EQ(TimesStarted("miss.wav", from), 0) << c.name;
        // The wall cell starts at x 6.0, and the tolerance leaves room for the shot having stepped
        // slightly past that face.
        EXPECT_NEAR(Triggers.RegionHitX, 6.0f, 0.11f) << c.name;
    }
}

TEST_F(ShotHitTest, AShotHitsAWallOnceAtTheStepThatEntersIt) {
    struct Case {
        const char* name;
        int32_t flags;
        std::vector<float> walls;  // x of the wall cells in the shot's row
        int hits;
    };
    constexpr int32_t kPasses = WeaponFlags::PassesThrough;
    Data.WeaponHitsTrigger[1] = 7;
    // What counts is going from open floor into a wall: cells 4.5 and 5.5 touch and make one hit,
    // while 4.5 and 7.5 have floor between them and make two.
    for (const Case& c :
         {Case{"passes through one wall", kPasses, {5.5f}, 1},
          Case{"passes through two walls apart", kPasses, {4.5f, 7.5f}, 2},
          Case{"passes through a thick wall", kPasses, {4.5f, 5.5f}, 1},
          Case{"flies through one wall", kPasses | WeaponFlags::FlyingSilent, {5.5f}, 1},
          Case{"stops at the wall", 0, {5.5f}, 1}}) {
        // Clears the walls that the previous case left in the shot's row.
        for (long col = 4; col <= 9; ++col) Data.LevelMap(col, Column(5.5f)) &= ~kWallBit;
        for (float x : c.walls) WallAt(x, 5.5f);
        W().Flags = c.flags;
        g_runs.clear();
        hp->clock.Sleep(2);  // the last case's sounds have ended
        size_t from = hp->sound.calls.size();
        // Shoot does not set this field, so a test of a flying shot has to fill it in first.
        World.ProjectileRangeLeft[1] = W().Range;
        Shoot(2.5f, 5.5f, 0);
        // A flying shot moves one sight step each time it is due.
        for (int move = 0; World.ProjectileX[1] != 0 && move < 1000; ++move) {
            Shell.Time.GameClock += 1;
            ProjectilesStep();
        }
        EXPECT_EQ(World.ProjectileX[1], 0) << c.name;
        EXPECT_EQ(TimesStarted("wall.wav", from), c.hits) << c.name;
        // The round brackets build c.hits copies of the one row. A wall has no row of its own, so
        // the source is kSourceNone with 0.
        EXPECT_EQ(g_runs, Runs(c.hits, {7, kSourceNone, 0})) << c.name;
    }
}

TEST_F(ShotHitTest, AWallBlastReachesTheCellsItsRadiusThrowsInto) {
    struct Case {
        float x, radius;
        std::vector<std::pair<long, long>> cleared;
    };
    // The cells follow from the blast's reach. From 5.5 a radius of 0.2 stays within cell 6, from
    // 5.9 it reaches 6.1 and so cell 7, and a radius of 1 spans 4.5 to 6.5, which is cells 5 to 7.
    for (const Case& c :
         {Case{5.5f, 0.2f, {{6, 8}}}, Case{5.9f, 0.2f, {{6, 8}, {7, 8}}},
          // A radius of a whole cell throws into the diagonal cells too.
          Case{5.5f,
               1.0f,
               {{5, 7}, {5, 8}, {5, 9}, {6, 7}, {6, 8}, {6, 9}, {7, 7}, {7, 8}, {7, 9}}}}) {
        // The block is refilled for each case and is wider than the largest blast, so a cell
        // cleared too far out would show up in the list.
        for (long col = 4; col <= 8; ++col)
            for (long row = 6; row <= 10; ++row) Data.LevelMap(col, row) |= kWallBit;
        BlastWallCells(c.radius, c.x, 7.5f, kWallBit);
        std::vector<std::pair<long, long>> cleared;
        for (long col = 4; col <= 8; ++col)
            for (long row = 6; row <= 10; ++row)
                if (!IsWallCell(col, row)) cleared.push_back({col, row});
        EXPECT_EQ(cleared, c.cleared) << c.x << " " << c.radius;
    }
    // One sound for each blast, not for each cell: the third case clears nine cells and still adds
    // just one.
    EXPECT_EQ(TimesStarted("fall.wav"), 3);
}

TEST_F(ShotHitTest, ABlastDestroysShootableObjectsIntoRemains) {
    struct Case {
        const char* name;
        int32_t type, attributes;
        float distance;
        int32_t remainsOn;
        bool gone;
        int32_t remains;  // the type of the row the blast leaves, 0 none
    };
    constexpr int32_t kShootable = ObjectAttr::kCanBeShot;
    for (Case c : {Case{"remains", 5, kShootable, 0.5f, -1, true, 99},
                   Case{"no remains", 5, kShootable, 0.5f, 0, true, 0},
                   Case{"door, close", 2, kShootable, 0.5f, 0, true, 0},
                   Case{"door, in the falloff", 2, kShootable, 1.01f, 0, false, 0},
                   Case{"not shootable", 5, 0, 0.5f, -1, false, 0},
                   Case{"carried", 5, kShootable | ObjectAttr::kInInventory, 0.5f, -1, false, 0},
                   Case{"beyond twice the radius", 5, kShootable, 2.5f, -1, false, 0},
                   Case{"armed charge", 4, kShootable, 0.5f, 0, true, 0}}) {
        Data.ObjectCount = 0;
        Data.ObjectTable.Resize(0);
        World.TimedObject[3] = 0;
        Def.Type99ObjectsOn = c.remainsOn;
        const int32_t i = AddObject(c.type, 5.5f, 5.5f, c.attributes);
        if (c.type == 4) World.TimedObject[3] = i;
        SeedRandom(1);
        BlastObjects(1, 5.5f + c.distance, 5.5f, 0);
        EXPECT_EQ(O(i).ObjectType == 0, c.gone) << c.name;
        // Remains go into a new row 2, while the destroyed object's row 1 stays in the table with
        // type 0.
        EXPECT_EQ(Data.ObjectCount, c.remains ? 2 : 1) << c.name;
        if (c.remains) {
            EXPECT_EQ(O(2).ObjectType, c.remains) << c.name;
        }
        // Both doors get bit 32, including the one at distance 1.01 that is not removed. Value1 is
        // cast first because bits can't be tested on a float.
        if (c.type == 2) {
            EXPECT_EQ(static_cast<int32_t>(O(i).Value1) & 32, 32) << c.name;
        }
        // Destroying the armed charge has to empty its timer slot too, or the slot would go on
        // naming a row that is now free.
        EXPECT_EQ(World.TimedObject[3], 0) << c.name;
    }
    // A shot trigger decides for its object, once when so marked.
    Data.ObjectCount = 0;
    const int32_t i =
        AddObject(5, 5.5f, 5.5f, ObjectAttr::kTriggerWhenShot | ObjectAttr::kTriggerOnceOnly);
    O(i).TriggerNumber = 8;
    g_runs.clear();
    BlastObjects(1, 5.5f, 5.5f, 0);
    // This object lacks kCanBeShot, yet its trigger runs; the object itself is left as it was.
    EXPECT_EQ(O(i).ObjectType, 5);
    EXPECT_EQ(g_runs, (Runs{{8, kSourceObject, i}}));
    EXPECT_EQ(O(i).Attributes & ObjectAttr::kTriggerWhenShot, 0);
}

TEST_F(ShotHitTest, AShotDestroysAShootableObjectIntoRemainsOrASpentObject) {
    struct Case {
        const char* name;
        int32_t type, remainsOn;
        const char* hitSound;
        bool destroyed;
        int32_t left, destroyedSounds;
    };
    // With remains switched off, a direct shot leaves a spent object of type 98, where a blast
    // leaves no new row. A charge that sits in no timer slot is struck audibly but stays whole.
    for (Case c : {Case{"remains", 5, -1, "hit.wav", true, 99, 0},
                   Case{"spent, silent hit", 5, 0, "", true, 98, 1},
                   Case{"unarmed charge", 4, -1, "hit.wav", false, 0, 0}}) {
        Data.ObjectCount = 0;
        Data.ObjectTable.Resize(0);
        Def.Type99ObjectsOn = c.remainsOn;
        W().Sound2 = c.hitSound;
        const int32_t i = AddObject(c.type, 5.5f, 5.5f, ObjectAttr::kCanBeShot);
        O(i).Size = 0.2f;
        O(i).PositionZ = 0.4f;
        size_t from = hp->sound.calls.size();
        Shoot(2.5f, 5.5f, 0);
        EXPECT_EQ(O(i).ObjectType == 0, c.destroyed) << c.name;
        EXPECT_EQ(Data.ObjectCount, c.left ? 2 : 1) << c.name;
        if (c.left) {
            EXPECT_EQ(O(2).ObjectType, c.left) << c.name;
            // The new object takes over the height of the one destroyed, so what is left of a
            // raised object does not drop to 0.
            EXPECT_FLOAT_EQ(O(2).PositionZ, 0.4f) << c.name;
        }
        EXPECT_EQ(TimesStarted("gone.wav", from), c.destroyedSounds) << c.name;
        EXPECT_EQ(TimesStarted("hit.wav", from), *c.hitSound ? 1 : 0) << c.name;
    }
}

TEST_F(ShotHitTest, WeaponHitRulesSilenceSpareAndReplaceTheHitsSounds) {
    OpenSounds({"boom.wav"});
    Data.WeaponHitsTrigger[1] = 7;
    W().Flags = WeaponFlags::PassesThrough;
    const int32_t spared = AddMonster(4.5f, 5.5f, 180, 0, 0);
    const int32_t struck = AddMonster(6.5f, 5.5f, 180, 0, 0);
    for (int32_t m : {spared, struck}) {
        M(m).SoundBuffer1 = 999;
        M(m).HitPoints = 50;
        M(m).Size = 0.15f;
    }
    // A silent no-damage rule lets the shot through the first monster unheard.
    SetWeaponHitRule(1, kHitMonster, M(spared).MonsterId, "NOSOUND", true, 0);
    Shoot(2.5f, 5.5f, 0);
    EXPECT_EQ(M(spared).HitPoints, 50);
    EXPECT_LT(M(struck).HitPoints, 50);
    EXPECT_EQ(TimesStarted("hit.wav"), 1);
    // The spared monster causes no run. Nor does the far wall: from 2.5 a range of 8 ends at 10.5,
    // short of the wall at 11.
    EXPECT_EQ(g_runs, (Runs{{7, kSourceMonster, struck}}));

    // With minimal sounds a plain wall hit is not heard, but its trigger still runs.
    Audio.MinimalSounds = true;
    W().Flags = 0;
    g_runs.clear();
    // Heading 90 is north. The range of 8 from y 5.5 is enough to reach the outer wall, and
    // neither monster stands on this line.
    Shoot(2.5f, 5.5f, 90);
    EXPECT_EQ(TimesStarted("wall.wav"), 0);
    EXPECT_EQ(g_runs, (Runs{{7, kSourceNone, 0}}));

    // A blast that reaches nothing sounds as the rule of its cell's region says, quieter
    // out of the player's sight.
    W().Flags = WeaponFlags::Lobbed;
    // The landing point is start plus range, 5.5 + 3 = 8.5, which lies in cell (9, 9), the one
    // given the room bit. A radius of 0.5 there touches no creature, so the region's rule picks
    // the sound.
    W().AimError = 0.5f;
    W().Range = 3;
    Data.LevelMap(9, 9) |= kRoomBit;
    SetWeaponHitRule(1, kHitRegion, kRoomBit, "boom.wav", false, 0);
    for (bool wall : {false, true}) {
        if (wall) WallAt(5.5f, 7.0f);  // on the line from the player to the landing point
        Shoot(5.5f, 8.5f, 0);          // lands at (8.5, 8.5)
    }
    std::vector<int> volumes;
    for (const auto& call : hp->sound.calls)
        if (call.op == "play" && EqualsNoCase(call.name, "boom.wav/3"))
            volumes.push_back(call.volume);
    EXPECT_EQ(volumes, (std::vector<int>{0, Def.MonsterVolume}));
    EXPECT_EQ(TimesStarted("miss.wav"), 0);
}

TEST_F(ShotHitTest, RowsBeyondTheTablesAndZeroSettingsAreSkipped) {
    const int32_t target = AddMonster(5.5f, 5.5f, 180, 0, 0);
    M(target).SoundBuffer1 = 999;
    M(target).HitPoints = 50;
    M(target).Size = 0.15f;
    Data.MonsterCount = 40;  // counts beyond the rows held
    Data.ObjectCount = 40;
    // A normal level of 0 leaves no scale for the player's shots or for blasts, so both do no
    // damage, though the hit is still heard. The blast below is just 0.5 from the player and takes
    // nothing.
    Shell.Game.NormalExperienceLevel = 0;
    Shoot(2.5f, 5.5f, 0);
    EXPECT_EQ(M(target).HitPoints, 50);  // no damage can be reckoned
    EXPECT_EQ(TimesStarted("hit.wav"), 1);
    BlastCreatures(1, 3, 5.5f, 0, 10);
    EXPECT_FLOAT_EQ(World.HitPoints, 100);
    BlastObjects(1, 3, 5.5f, 0);
    // A shot whose monster row is gone cannot reach the player.
    Shell.Game.NormalExperienceLevel = 3;
    Shoot(6.4f, 5.5f, 180, 900);
    EXPECT_FLOAT_EQ(World.HitPoints, 100);
    // The shot still flies to its end and frees its slot, even though row 900 names no monster.
    EXPECT_EQ(World.ProjectileX[1], 0);
}

}  // namespace
}  // namespace vorrik
