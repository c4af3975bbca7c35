// A chain that a monster's or an object's event runs loads another level ("kill the
// gatekeeper, go on to the next level"): what the event does after its chain is not done to
// the rows of the level that came in.
#include <cstdint>

#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/data/world_tables.h"
#include "engine/shell/shell_state.h"
#include "engine/world/blasts.h"
#include "engine/world/deaths.h"
#include "engine/world/monster_attacks.h"
#include "engine/world/monsters.h"
#include "engine/world/pickups.h"
#include "engine/world/projectile_flight.h"
#include "engine/world/world_state.h"
#include "world/level_change_fixture.h"

namespace vorrik {
namespace {

class LevelChangingChainTest : public testing::ChainedLevelChangeTest {
  protected:
    // A shot of weapon 1 from the player's place along the heading, moved at once.
    static void Shoot(float heading) {
        WeaponRecord& w = Data.WeaponTable[1];
        w.Range = 4;
        w.Damage = 10;
        w.FiringArc = 360;
        Shell.Time.GameClock = 10;
        World.ProjectileX[1] = World.PlayerX;
        World.ProjectileY[1] = World.PlayerY;
        World.ProjectileHeading[1] = heading;
        World.ProjectileReach[1] = w.Range;
        World.ProjectileWeapon[1] = 1;
        ProjectilesStep();
    }
};

// Level 3's monster 1, the Orc at (2.5, 3.5), two cells north of the player.
TEST_F(LevelChangingChainTest, AMonstersChainLeavesTheNewLevelsRowsAsLoaded) {
    struct Case {
        const char* name;
        int32_t attributes;  // added to the Orc's, whose trigger is the level change
        void (*event)();
    };
    for (Case c : {
             Case{"killed", MonsterAttr::kTriggerWhenDead, [] { MonsterKilled(1, true); }},
             Case{"attacked", MonsterAttr::kTriggerWhenAttacked | MonsterAttr::kTriggerOnceOnly,
                  [] { OnMonsterAttacked(1); }},
             Case{"its body taken by the monster pass", MonsterAttr::kTriggerWhenDead,
                  [] {
                      Data.MonsterTable[1].DeathTime = 0;
                      Shell.Time.GameClock = 10;
                      MonsterPassStep();
                  }},
             Case{"the player near", MonsterAttr::kTriggerWhenNear | MonsterAttr::kTriggerOnceOnly,
                  [] {
                      Def.NearValue = 5;
                      Def.DetectionBaseRange = 100;
                      Shell.Turn.DetectionRange = 100;
                      MonsterDetectionStep();
                  }},
             Case{"out of ammunition",
                  MonsterAttr::kTriggerOnNoAmmo | MonsterAttr::kTriggerOnceOnly,
                  [] {
                      MonsterRecord& m = Data.MonsterTable[1];
                      m.SoundBuffer1 = 999;
                      m.AmmoCount = 1;
                      m.Direction = 270;
                      m.DetectDistance = 100;
                      Data.WeaponTable[1].Range = 8;
                      Data.WeaponTable[1].FiringArc = 360;
                      Shell.Time.GameClock = 10;
                      MonsterAttacksStep();
                  }},
             Case{"hit by the player's shot", 0,
                  [] {
                      Data.MonsterTable[1].SoundBuffer1 = 999;  // it has noticed the player
                      Data.MonsterTable[1].Size = 0.3f;
                      Shoot(90);
                  }},
         }) {
        SCOPED_TRACE(c.name);
        Fresh();
        MonsterRecord& m = Data.MonsterTable[1];
        m.Attributes |= c.attributes;
        m.TriggerNumber = ChangeToLevel4();
        Data.PlayerHitsTrigger = m.TriggerNumber;
        Data.ObjectTable[2].MonsterNumber = 1;  // the Gem, which the Orc carries
        c.event();
        ExpectLevel4AsLoaded();
    }
}

// Level 3's object 2, a plain object put at (4.5, 1.5), two cells east of the player.
TEST_F(LevelChangingChainTest, AnObjectsChainLeavesTheNewLevelsRowsAsLoaded) {
    struct Case {
        const char* name;
        int32_t attributes;  // the object's, whose trigger is the level change
        void (*event)();
    };
    constexpr int32_t kShot =
        ObjectAttr::kCanBeShot | ObjectAttr::kTriggerWhenShot | ObjectAttr::kTriggerOnceOnly;
    for (Case c : {
             Case{"taken",
                  ObjectAttr::kCanBeTaken | ObjectAttr::kTriggerWhenTaken |
                      ObjectAttr::kTriggerOnceOnly,
                  [] { PickUpObject(2); }},
             Case{"blasted", kShot, [] { BlastObjects(1, 4.5f, 1.5f, 0); }},
             Case{"shot", kShot, [] { Shoot(0); }},
         }) {
        SCOPED_TRACE(c.name);
        Fresh();
        ObjectRecord& o = Data.ObjectTable[2];
        o.ObjectType = 3;
        o.PositionX = 4.5f;
        o.PositionY = 1.5f;
        o.Size = 0.3f;
        o.Attributes = c.attributes;
        o.TriggerNumber = ChangeToLevel4();
        c.event();
        ExpectLevel4AsLoaded();
    }
}

}  // namespace
}  // namespace vorrik
