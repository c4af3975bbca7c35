#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/data/definition.h"
#include "engine/data/world_tables.h"
#include "engine/input/activities.h"
#include "engine/input/input_state.h"
#include "engine/input/key_dispatch.h"
#include "engine/shell/upcalls.h"
#include "engine/start/game_loop.h"
#include "engine/world/combat.h"
#include "world/monster_fixture.h"

namespace vorrik {
namespace {

using testing::MonsterTest;

// Trigger runs the firing asked for: (trigger row, source kind, source row).
std::vector<std::vector<int32_t>> g_runs;

// A 12 x 12 open level played through the real game step, with the player at (2.5, 5.5)
// facing east and the sounds of the weapons in the game folder.
class CombatTest : public MonsterTest {
  protected:
    void SetUp() override {
        MonsterTest::SetUp();
        OpenSounds({"shot.wav", "miss.wav", "empty.wav", "click.wav", "missile.wav", "wind.wav",
                    "loop.wav", "name.wav"});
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
    static void Activity(int activity) {
        int code = activity, shift = kShiftActivity;
        Form_KeyDown(code, shift);
    }
    static void ReleaseFire() {
        int code = kActivityFire, shift = 0;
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
    (void)m;
    Data.WeaponTable[1].ProjectileSpeed = 0.2f;
    Activity(kActivityFire);
    Run(0.05);
    EXPECT_EQ(TimesStarted("shot.wav"), 1);
    EXPECT_EQ(World.AmmoCounts[1], 9);
    EXPECT_FALSE(Input.AutoFire);  // one shot per press
    EXPECT_EQ(g_runs,
              (std::vector<std::vector<int32_t>>{{7, kSourcePlayer, 0}, {9, kSourcePlayer, 0}}));
    ASSERT_EQ(BusySlots(), 1);  // waits out its flight time
    EXPECT_EQ(World.ProjectileFiredWeapon[1], 1);
    EXPECT_FLOAT_EQ(World.ProjectileReach[1], 5);
    EXPECT_EQ(TimesStarted("miss.wav"), 0);
    Run(0.2);
    EXPECT_EQ(BusySlots(), 0);
    EXPECT_EQ(TimesStarted("miss.wav"), 1);  // nothing in its path was hit
    // The miss is placed at the point before the last step, near the end of the range.
    EXPECT_NEAR(Audio.SoundX, 2.5f + 4.9f, 0.11f);
    EXPECT_NEAR(Audio.SoundY, 5.5f, 1e-3);
}

}  // namespace
}  // namespace vorrik
