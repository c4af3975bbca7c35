/*
 * Queues the spoken answers of the report keys and looks up the rows they report on. Each lookup
 * tests a number against its table before indexing with it, and the caller must be ready for
 * nullptr or false.
 */
#include "engine/input/report_helpers.h"

#include "engine/audio/sound_queue.h"
#include "engine/base/numbers.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/world/world_state.h"

namespace vorrik {

void QueueAnnounced(const std::string& name) {
    QueueSound(name, Def.AnnounceVolume, -1, 0);
}

void SayAnnounced(int32_t number) {
    SayNumber(number, Def.AnnounceVolume, -1, 0);
}

const WeaponRecord* WeaponInHand() {
    if (!Data.WeaponTable.Contains(World.CurrentWeapon)) return nullptr;
    return &Data.WeaponTable[World.CurrentWeapon];
}

bool AmmunitionInHand(int32_t& rounds) {
    const WeaponRecord* w = WeaponInHand();
    // On a false return rounds is left untouched, so the caller must not read it.
    if (!w || w->AmmoType <= 0) return false;
    int32_t type = RoundToInt32(w->AmmoType);
    // A weapon row from an edited file may name a type past the table; it counts none.
    if (!World.AmmoCounts.Contains(type)) return false;
    rounds = World.AmmoCounts[type];
    return true;
}

const ObjectRecord* FocusedObjectRow() {
    int32_t n = World.FocusedObject;
    // Both limits count: the table may have room for rows beyond ObjectCount that are not in use.
    if (n <= 0 || n > Data.ObjectCount || !Data.ObjectTable.Contains(n)) return nullptr;
    const ObjectRecord& o = Data.ObjectTable[n];
    return o.ObjectType > 0 ? &o : nullptr;
}

}  // namespace vorrik
