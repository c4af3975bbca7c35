#include <gtest/gtest.h>

#include "../data/level_fixtures.h"
#include "engine/data/level_load.h"
#include "engine/triggers/weapon_hit_rules.h"
#include "engine/world/blasts.h"
#include "engine/world/world_state.h"
#include "trigger_fixture.h"
#include "world/map_fixture.h"

namespace vorrik {
namespace {

using testing::Owned;
using testing::TriggerRow;

// SETWEAPONHIT weapon target TO sound [NODAMAGE], or EXECUTETRIGGER `trigger`.
TriggerRecord HitRow(double weapon, double target, const std::string& sound, bool noDamage,
                     int32_t trigger = 0) {
    TriggerRecord t = TriggerRow(35, weapon, target, noDamage ? -1 : 0);
    t.TriggerText1 = sound;
    t.TriggerElse = trigger;
    return t;
}

class WeaponHitRulesTest : public testing::TriggerTest {
  protected:
    std::string Hit(int32_t weapon, int32_t kind, int32_t number, bool& noDamage) {
        std::string sound = "default.wav";
        ApplyWeaponHitRule(weapon, kind, number, sound, noDamage);
        return sound;
    }
};

TEST_F(WeaponHitRulesTest, SoundRulesReplaceMatchAndDecideInSlotOrder) {
    bool noDamage = true;
    RunTrigger(Add(HitRow(2, 1, "CLANG.WAV", false)), kSourcePlayer, 0, 0);  // region bit 1
    EXPECT_EQ(Hit(2, kHitRegion, 1 | 8, noDamage), "CLANG.WAV");
    EXPECT_FALSE(noDamage);
    EXPECT_EQ(Hit(3, kHitRegion, 1, noDamage), "default.wav");

    // The same key replaces its slot; a second region rule matching the cell decides last.
    SetWeaponHitRule(2, kHitRegion, 1, "BONG.WAV", false, 0);
    SetWeaponHitRule(2, kHitRegion, 8, "NOSOUND", true, 0);
    EXPECT_EQ(Triggers.WeaponHitRuleCount, 2);
    EXPECT_EQ(Hit(2, kHitRegion, 9, noDamage), "");
    EXPECT_TRUE(noDamage);
    EXPECT_EQ(Hit(2, kHitRegion, 1, noDamage), "BONG.WAV");

    // A player rule takes a slot of its own and ignores the number.
    RunTrigger(Add(HitRow(2, -1, "OUCH.WAV", false)), kSourcePlayer, 0, 0);
    EXPECT_EQ(Triggers.WeaponHitRules[3].TargetKind, kHitPlayer);
    EXPECT_EQ(Hit(2, kHitPlayer, 0, noDamage), "OUCH.WAV");
}

TEST_F(WeaponHitRulesTest, DefaultKeepsTheHitsSoundAndWithoutNoDamageFreesTheSlot) {
    bool noDamage = false;
    SetWeaponHitRule(4, kHitPlayer, 0, "OUCH.WAV", false, 0);
    SetWeaponHitRule(4, kHitMonster, 3001, "THUD.WAV", false, 0);
    // DEFAULT with NODAMAGE: the hit's own sound, no damage.
    RunTrigger(Add(HitRow(4, -1, "", true)), kSourcePlayer, 0, 0);
    EXPECT_EQ(Hit(4, kHitPlayer, 0, noDamage), "default.wav");
    EXPECT_TRUE(noDamage);
    // DEFAULT alone frees the rule's slot, which the next new rule reuses.
    RunTrigger(Add(HitRow(4, -1, "", false)), kSourcePlayer, 0, 0);
    EXPECT_EQ(Triggers.WeaponHitRules[1].Weapon, 0);
    EXPECT_EQ(Hit(4, kHitPlayer, 0, noDamage), "default.wav");
    EXPECT_FALSE(noDamage);
    SetWeaponHitRule(5, kHitRegion, 2, "Default", false, 0);  // frees nothing new
    SetWeaponHitRule(5, kHitRegion, 4, "ZAP.WAV", false, 0);
    EXPECT_EQ(Triggers.WeaponHitRules[1].Weapon, 5);
    EXPECT_EQ(Triggers.WeaponHitRuleCount, 2);
}

TEST_F(WeaponHitRulesTest, TriggerRulesRunAlongsideTheSoundRule) {
    const int32_t monster = AddMonster(2.5f, 2.5f);
    const int32_t chain = Add(testing::CalcRow(6, "+", 1));
    // Owner target from the row's owner fields, then a trigger rule of the same key.
    RunTrigger(Add(Owned(HitRow(2, 0, "THUD.WAV", false), kHitMonster, 3001)), kSourcePlayer, 0, 0);
    RunTrigger(Add(Owned(HitRow(2, 0, "", false, chain), kHitMonster, 3001)), kSourcePlayer, 0, 0);
    EXPECT_EQ(Triggers.WeaponHitRuleCount, 2);
    EXPECT_EQ(Triggers.WeaponHitRules[2].Weapon, -2);
    bool noDamage = true;
    EXPECT_EQ(Hit(2, kHitMonster, 3000 + monster, noDamage), "THUD.WAV");
    EXPECT_FALSE(noDamage);
    EXPECT_EQ(Var(6), Variant::Single(1));
    // A rule for TRIGGERINGMONSTER holds 0 and matches no hit.
    EXPECT_EQ(Hit(2, kHitMonster, 0, noDamage), "default.wav");
}

TEST_F(WeaponHitRulesTest, AFullTableKeepsItsRules) {
    Settings.DeveloperMode = true;
    for (int32_t i = 1; i <= 100; ++i) SetWeaponHitRule(1, kHitObject, i, "A.WAV", false, 0);
    SetWeaponHitRule(1, kHitObject, 101, "B.WAV", false, 0);
    SetWeaponHitRule(1, kHitObject, 102, "B.WAV", false, 0);
    EXPECT_EQ(Triggers.WeaponHitRuleCount, 100);
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(Boxes()[0].text, "Error: Too many SetWeaponHit used. Max 100");
    EXPECT_EQ(Boxes()[0].title, "Error");
    // A replacement still finds its slot.
    SetWeaponHitRule(1, kHitObject, 50, "C.WAV", false, 0);
    EXPECT_EQ(Triggers.WeaponHitRules[50].Sound, "C.WAV");
}

TEST_F(WeaponHitRulesTest, BlastsAskForTheCurrentShotsWeaponOnly) {
    SetWeaponHitRule(3, kHitPlayer, 0, "NOSOUND", true, 0);
    SetWeaponHitRule(3, kHitObject, 3002, "", true, 0);
    World.ShotWeapon = 0;  // a blast outside the projectile pass spares nothing
    EXPECT_TRUE(FindWeaponHitRule(kHitPlayerBlast, 0));
    World.ShotWeapon = 3;
    EXPECT_FALSE(FindWeaponHitRule(kHitPlayerBlast, 0));
    EXPECT_FALSE(FindWeaponHitRule(kHitObject, 3002));
    EXPECT_TRUE(FindWeaponHitRule(kHitObject, 3001));
    World.ShotWeapon = 2;
    EXPECT_TRUE(FindWeaponHitRule(kHitPlayerBlast, 0));
}

TEST_F(WeaponHitRulesTest, DestroyRegionClearsWallsAroundTheTriggeringPosition) {
    testing::LayOutMap({"#######", "#.#.#.#", "#.....#", "#.#.#.#", "#######"});
    Var(4) = 1.5;
    const int32_t m = AddMonster(3.5f, 2.5f);  // in cell (4, 3)
    TriggerRecord blast = TriggerRow(17, -4);
    RunTrigger(Add(blast), kSourceMonster, m, 0);
    // The diagonal walls lie 1.41 from (3.5, 2.5); the outer ring beyond 1.5 stays.
    for (auto [c, r, wall] : {std::tuple{3, 2, false},
                              {5, 2, false},
                              {3, 4, false},
                              {5, 4, false},
                              {4, 1, true},
                              {1, 3, true}})
        EXPECT_EQ((Data.LevelMap(c, r) & kWallBit) != 0, wall) << c << "," << r;
}

}  // namespace
}  // namespace vorrik
