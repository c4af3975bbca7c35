/*
 * Hands out projectile slots and builds the sound-carrying object for a shot in flight. An X of 0
 * marks a slot as free, so clearing X is all it takes to release one.
 */
#include "engine/world/combat.h"

#include "engine/audio/audio_state.h"
#include "engine/audio/sound_handles.h"
#include "engine/audio/sound_play.h"
#include "engine/data/data_state.h"
#include "engine/data/world_tables.h"
#include "engine/world/object_rows.h"
#include "engine/world/world_state.h"

namespace vorrik {

void FreeProjectileSlots() {
    for (long s = 1; s <= World.ProjectileX.UpperBound(); ++s) World.ProjectileX[s] = 0;
}

int32_t FreeProjectileSlot() {
    for (long s = 1; s <= World.ProjectileX.UpperBound(); ++s)
        if (World.ProjectileX[s] == 0) return static_cast<int32_t>(s);
    return 0;
}

bool IsFlyingShot(const WeaponRecord& w) {
    return (w.Flags & (WeaponFlags::FlyingObject | WeaponFlags::FlyingSilent)) != 0;
}

int32_t CreateShotCarrier(const WeaponRecord& w, float x, float y, float z) {
    int32_t obj = CreateObject(ObjectKind::kSoundObject, x, y);
    // Checked before the sound starts, so a full table leaves no sound without a carrier.
    if (obj <= 0) return 0;
    Data.ObjectTable[obj].PositionZ = z;
    // The sound starts where the shot starts; the projectile pass moves it along.
    Audio.SoundX = x;
    Audio.SoundY = y;
    Audio.SoundZ = z;
    // The carrier keeps the sound's handle in Value2, stored as a float.
    Data.ObjectTable[obj].Value2 =
        static_cast<float>(PlaySound(w.FireSound, 0, -1, 0, 0, Play3D | PlayCategory3));
    return obj;
}

}  // namespace vorrik
