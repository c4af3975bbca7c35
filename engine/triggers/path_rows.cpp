#include "engine/triggers/path_rows.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/base/numbers.h"
#include "engine/data/data_state.h"
#include "engine/triggers/script_value.h"
#include "engine/triggers/weapon_hit_rules.h"
#include "engine/world/map_cells.h"

namespace vorrik {

namespace {

float Heading(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    if (x1 < x2) return 0;
    if (x1 > x2) return 180;
    if (y1 < y2) return 90;
    if (y1 > y2) return 270;
    return 0;
}

// A packed pair of cells: the first is the whole value's last two digits, the second the
// hundreds.
void Unpack(const Variant& field, int32_t& first, int32_t& second) {
    const double v = ScriptNumber(field);
    first = RoundToInt32(v) % 100;
    second = RoundToInt32(Int(v / 100));
}

}  // namespace

void PathStepBetweenCells(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t path) {
    // A layer beyond the six paths is left alone, the magnitude of the lowest number too.
    const int32_t layer = path < -6 || path > 6 ? 7 : std::abs(path);
    const float heading = path < 0 ? -1.0f : Heading(x1, y1, x2, y2);
    // Every cell gets the same arrow, so the walk may keep to the part on the grid.
    const long left = std::max<long>(std::min(x1, x2), 1);
    const long right = std::min<long>(std::max(x1, x2), Data.PathGrid.Columns());
    const long bottom = std::max<long>(std::min(y1, y2), 1);
    const long top = std::min<long>(std::max(y1, y2), Data.PathGrid.Rows());
    for (long x = left; x <= right; ++x)
        for (long y = bottom; y <= top; ++y)
            SetPathArrow(layer, static_cast<int32_t>(x), static_cast<int32_t>(y), heading);
}

void SetPathRow(TriggerRun&, TriggerRecord& row) {
    int32_t x1 = 0;
    int32_t x2 = 0;
    int32_t y1 = 0;
    int32_t y2 = 0;
    Unpack(row.TriggerValue2, x1, x2);
    Unpack(row.TriggerValue3, y1, y2);
    const int32_t path = ScriptInt16(row.TriggerValue1);
    PathStepBetweenCells(x1, y1, x2, y2, path);
}

void SetWeaponHitRow(TriggerRun& run, TriggerRecord& row) {
    TriggerStep(run, [&] {
        const int32_t weapon = ScriptInt16(row.TriggerValue1);
        const bool noDamage = ScriptBoolean(row.TriggerValue3);
        const int32_t trigger = row.TriggerElse;
        const double target = ScriptNumber(row.TriggerValue2);
        if (target == -1)
            SetWeaponHitRule(weapon, kHitPlayer, 0, row.TriggerText1, noDamage, trigger);
        else if (target > 0)
            SetWeaponHitRule(weapon, kHitRegion, ScriptInt32(row.TriggerValue2), row.TriggerText1,
                             noDamage, trigger);
        else
            SetWeaponHitRule(weapon, row.TriggerOwnerKind, row.TriggerOwnerId, row.TriggerText1,
                             noDamage, trigger);
    });
}

}  // namespace vorrik
