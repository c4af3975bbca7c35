/*
 * Turns the fire key and the weapon keys into firing state in Input; no shot is made here. A
 * weapon's flags select toggled, charged or held fire, with the toggle tested first. The key of a
 * quick-fire weapon selects and fires in one press, while other weapon keys announce the name and
 * select.
 */
#include "engine/input/weapon_keys.h"

#include <algorithm>
#include <cstdint>

#include "engine/audio/audio_state.h"
#include "engine/audio/sound_handles.h"
#include "engine/audio/sound_play.h"
#include "engine/audio/sound_queue.h"
#include "engine/base/numbers.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/data/parse_number.h"
#include "engine/data/world_tables.h"
#include "engine/input/activities.h"
#include "engine/input/input_state.h"
#include "engine/input/inventory_helpers.h"
#include "engine/shell/shell_state.h"
#include "engine/world/world_state.h"

namespace vorrik {

namespace {

// The fire key code that no key release matches: a toggled fire runs until pressed again.
constexpr int32_t kNoReleaseKey = 9999;

// The comparison is strict: after a shot at 10 with an interval of 2, the weapon is ready only
// once the clock passes 12.
bool WeaponReady(int32_t w) {
    return World.LastShotTime[w] + Data.WeaponTable[w].FireInterval < Shell.Time.GameClock;
}

// The charged throw: the first press winds up, a press after a release throws to a
// distance that grows with the wind-up. Answers whether a wind-up started.
bool ChargeStep(int32_t w) {
    if (!WeaponReady(w)) return false;
    float now = Shell.Time.GameClock;
    if (Input.Charging) {
        // StartWeaponCharge clears FireReleased, so repeats of the held key cannot throw.
        if (!Input.FireReleased) return false;
        Input.Charging = false;
        Input.AutoFire = true;
        float range = Data.WeaponTable[w].Range;
        // With a ChargeTime of 2 and a Range of 10, one second gives 5 and three seconds give 15,
        // capped to 10. A ChargeTime of 0 skips the division and leaves AimDistance alone.
        if (Def.ChargeTime != 0)
            World.AimDistance =
                std::min((now - Input.ChargeStartTime) / Def.ChargeTime * range, range);
        DeleteSound(Input.ChargeSoundHandle);
        return false;
    }
    StartWeaponCharge();
    return true;
}

// Ammunition for a charged throw: a type outside the counts uses none.
bool HasAmmoFor(const WeaponRecord& w) {
    int32_t t = RoundToInt32Clamped(w.AmmoType);
    // Only a count of exactly 0 refuses; a negative count passes.
    return !World.AmmoCounts.Contains(t) || World.AmmoCounts[t] != 0 || Input.EndlessAmmo != 0;
}

void FireKey(KeyContext& key) {
    int32_t w = World.CurrentWeapon;
    if (!Data.WeaponTable.Contains(w)) return;
    int32_t flags = Data.WeaponTable[w].Flags;
    if (flags & WeaponFlags::ToggleAutoFire) {
        Input.AutoFire = !Input.AutoFire;
        Input.FireKeyCode = kNoReleaseKey;
    } else if (flags & WeaponFlags::ChargedShot) {
        if (!HasAmmoFor(Data.WeaponTable[w])) {
            PlaySound(Def.NoAmmoSound, 0, -1, 0, 0, 0);
        } else if (ChargeStep(w)) {
            // Stored only when a wind-up starts; the throwing press leaves the code as it was.
            Input.FireKeyCode = key.KeyCode;
        }
    } else {
        Input.AutoFire = true;
        Input.FireKeyCode = key.KeyCode;
    }
}

void WeaponKey(int activity, KeyContext& key) {
    int w = 0;
    std::string name = WeaponName(activity, w);
    if (w > 0 && (Data.WeaponTable[w].Flags & WeaponFlags::QuickFire)) {
        // Choosing comes before the toggle: if another weapon's toggled fire is running,
        // ChooseWeapon switches it off, and the flip below then turns fire on instead of off.
        ChooseWeapon(w);
        int32_t flags = Data.WeaponTable[w].Flags;
        if (flags & WeaponFlags::ToggleAutoFire) {
            Input.AutoFire = !Input.AutoFire;
            Input.FireKeyCode = kNoReleaseKey;
        } else if (flags & WeaponFlags::ChargedShot) {
            ChargeStep(w);
        } else {
            Input.AutoFire = true;
            Input.FireKeyCode = key.KeyCode;
        }
        return;
    }
    DeleteSound(Audio.QueueHandle);
    // The name is queued even when no weapon was found and w stayed 0.
    QueueSound(name, Def.AnnounceVolume, -1, 0);
    if (w > 0) ChooseWeapon(w);
}

}  // namespace

void StartWeaponCharge() {
    int32_t flags =
        NumberOfValue(Def.ChargeSoundLoops) != 0 ? PlayLoop | PlayCategory3 : PlayCategory3;
    // The handle is kept so that ChargeStep can end the sound at the throw.
    Input.ChargeSoundHandle = PlaySound(Def.ChargeSound, 0, -1, 0, 0, flags);
    Input.Charging = true;
    Input.FireReleased = false;
    Input.AutoFire = false;
    Input.ChargeStartTime = Shell.Time.GameClock;
}

void ChooseWeapon(int32_t w) {
    // Only toggled fire stops on a change of weapon, since no key release would end it; held fire
    // carries over.
    if (w != World.CurrentWeapon && Input.FireKeyCode == kNoReleaseKey) Input.AutoFire = false;
    World.CurrentWeapon = w;
}

void WeaponKeyActivity(int activity, KeyContext& key) {
    if (activity == kActivityFire) {
        FireKey(key);
    } else {
        WeaponKey(activity, key);
    }
}

}  // namespace vorrik
