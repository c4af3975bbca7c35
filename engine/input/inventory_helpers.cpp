#include "engine/input/inventory_helpers.h"

#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/world/world_state.h"

namespace vorrik {

namespace {
constexpr int32_t kNotSelectable = 16;
}

std::string WeaponName(int activity, int& weapon) {
    int w = activity - 200;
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

}  // namespace vorrik
