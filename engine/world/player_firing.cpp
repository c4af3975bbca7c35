#include "engine/world/player_firing.h"

#include <cstdint>

#include "engine/audio/sound_handles.h"
#include "engine/audio/sound_play.h"
#include "engine/base/numbers.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/data/world_tables.h"
#include "engine/input/input_state.h"
#include "engine/shell/shell_state.h"
#include "engine/shell/upcalls.h"
#include "engine/world/combat.h"
#include "engine/world/world_state.h"

namespace vorrik {

namespace {

// The player's ammunition rules for one shot; false when the shot ends with the
// no-ammunition click. An ammunition type outside the counts spends nothing.
bool SpendPlayerAmmo(const WeaponRecord& w) {
    int32_t t = RoundToInt32Clamped(w.AmmoType);
    if (!World.AmmoCounts.Contains(t)) return true;
    bool endless = Input.EndlessAmmo != 0;
    int32_t& count = World.AmmoCounts[t];
    if (count == 0 && !endless) {
        PlaySound(Def.NoAmmoSound, 0, -1, 0, 0, 0);
        return false;
    }
    if (!endless && count > 0) --count;
    if (count == 0) PlaySound(Def.AmmoEmptySound, 0, -1, 0, 0, PlayCategory1);
    return true;
}

// Whom a carrier of the player's shot homes on: another shot's carrier, the object the
// locator announces, or the aiming aid's monster.
void SetPlayerHomingTarget(const WeaponRecord& w, int32_t slot, int32_t carrier) {
    int32_t target = World.AimTarget;
    if (w.Flags & WeaponFlags::HomesOnShot) {
        target = 0;
        for (long k = 1; k <= World.ProjectileX.UpperBound(); ++k) {
            int32_t other = World.ProjectileObject[k];
            if (k == slot || World.ProjectileX[k] <= 0 || other <= 0) continue;
            target = -other;
            if (Data.ObjectTable.Contains(other) && other <= Data.ObjectCount)
                Data.ObjectTable[other].Size = w.ZeroedValue;
        }
    } else if (w.Flags & WeaponFlags::HomesOnFocusedObject) {
        target = -World.FocusedObject;
    }
    Data.ObjectTable[carrier].MonsterNumber = target;
}

// Puts the player's shot of weapon w into the slot.
void LaunchPlayerShot(int32_t slot, int32_t w) {
    const WeaponRecord wr = Data.WeaponTable[w];
    float now = Shell.Time.GameClock;
    bool lobbed = (wr.Flags & WeaponFlags::Lobbed) != 0;
    World.ProjectileX[slot] = World.PlayerX;
    World.ProjectileY[slot] = World.PlayerY;
    World.ProjectileZ[slot] = World.PlayerZ;
    World.ProjectileHeading[slot] = World.DirectionFacing;
    World.ProjectilePitch[slot] = 0;
    // A weapon without a range has no flight time: the shot moves on the next step.
    World.ProjectileDue[slot] = now;
    if (lobbed) {
        if (wr.Range != 0)
            World.ProjectileDue[slot] = now + World.AimDistance / wr.Range * wr.ProjectileSpeed;
        World.ProjectileReach[slot] = World.AimDistance;
    } else {
        World.ProjectileDue[slot] = now + wr.ProjectileSpeed;
        World.ProjectileReach[slot] = wr.Range;
    }
    World.ProjectileOwner[slot] = 0;
    World.ProjectileWeapon[slot] = w;
    World.ProjectileObject[slot] = 0;
    if (IsFlyingShot(wr)) {
        if (wr.Range != 0 && Def.SightStep != 0)
            World.ProjectileDue[slot] = now + wr.ProjectileSpeed / (wr.Range / Def.SightStep);
        World.ProjectileReach[slot] = Def.SightStep;
        World.ProjectileRangeLeft[slot] = lobbed ? World.AimDistance : wr.Range;
    }
    if (!(wr.Flags & WeaponFlags::FlyingObject)) return;
    int32_t carrier = CreateShotCarrier(wr, World.PlayerX, World.PlayerY, World.PlayerZ);
    World.ProjectileObject[slot] = carrier;
    if (carrier > 0) SetPlayerHomingTarget(wr, slot, carrier);
}

}  // namespace

void PlayerFiringStep() {
    float now = Shell.Time.GameClock;
    if (Input.Charging && now - Input.ChargeStartTime > Def.ChargeTime) {
        Input.Charging = false;
        DeleteSound(Input.ChargeSoundHandle);
    }
    int32_t w = World.CurrentWeapon;
    if (!Input.AutoFire || Input.LevelBuildingMode || !Data.WeaponTable.Contains(w)) return;
    const WeaponRecord wr = Data.WeaponTable[w];
    if (!(World.LastShotTime[w] + wr.FireInterval < now)) return;
    World.LastShotTime[w] = now;
    if (!(wr.Flags & (WeaponFlags::AutomaticFire | WeaponFlags::ToggleAutoFire)))
        Input.AutoFire = false;
    if (!SpendPlayerAmmo(wr)) return;
    if (!(wr.Flags & WeaponFlags::FlyingObject) && !wr.FireSound.empty())
        PlaySound(wr.FireSound + "/1", 0, -1, 0, 0, PlayRestart | PlayCategory1);
    // A shot fired in one level is not taken into the next by a chain that loaded it.
    const LevelLoadWatch watch;
    if (Data.WeaponFireTrigger[w] > 0)
        Up.RunTrigger(Data.WeaponFireTrigger[w], kSourcePlayer, 0, 0);
    if (watch.LevelLoaded()) return;
    if (Data.PlayerShootsTrigger > 0) Up.RunTrigger(Data.PlayerShootsTrigger, kSourcePlayer, 0, 0);
    if (watch.LevelLoaded()) return;
    // The triggers may have changed the weapon in hand; the shot leaves as they left it.
    int32_t slot = FreeProjectileSlot();
    if (slot > 0 && Data.WeaponTable.Contains(World.CurrentWeapon))
        LaunchPlayerShot(slot, World.CurrentWeapon);
}

}  // namespace vorrik
