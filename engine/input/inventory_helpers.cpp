/*
 * Maps a weapon key's activity number to a weapon, and puts a carried object back into the world
 * at the player's position. Both functions work directly on the shared Data, World and Def state.
 */
#include "engine/input/inventory_helpers.h"

#include "engine/audio/sound_play.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/world/object_rows.h"
#include "engine/world/world_state.h"

namespace vorrik {

namespace {
constexpr int32_t kNotSelectable = 16;
}

std::string WeaponName(int activity, int& weapon) {
    int w = activity - 200;
    // Activity 201 gives weapon 1; activity 200 gives 0 and fails the range test, as does a number
    // above WeaponCount.
    if (w >= 1 && w <= Data.WeaponCount) {
        const WeaponRecord& r = Data.WeaponTable[w];
        if (!(r.Flags & kNotSelectable) && (World.WeaponCarried[w] || World.AllWeapons)) {
            weapon = w;
            return r.NameWave;
        }
    }
    weapon = 0;
    return Def.WeaponUnavailableSound;
}

void DropObject(int32_t n) {
    ObjectRecord& o = Data.ObjectTable[n];
    o.Attributes &= ~ObjectAttr::kInInventory;
    o.PositionX = World.PlayerX;
    o.PositionY = World.PlayerY;
    PlaySound(Def.GoodbyeSound, Def.AnnounceVolume, -1, 0, 0, 0);
    o.PickupBlocked = -1;
    // A chain that loads another level leaves row n to that level's object.
    const bool loaded = o.TriggerNumber >= 1 && (o.Attributes & ObjectAttr::kTriggerWhenDropped) &&
                        !RunObjectEvent(n, ObjectAttr::kTriggerWhenDropped);
    // The row is looked up again by number because the event has run since o was bound.
    if (!loaded) Data.ObjectTable[n].LocatorFocus = -1;
    if (!Def.LocatorStaysOn) World.ObjectLocatorOn = 0;
}

}  // namespace vorrik
