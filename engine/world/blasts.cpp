#include "engine/world/blasts.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/sound_spec.h"
#include "engine/base/error_policy.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"

namespace vorrik {

void BlastWallCells(float radius, float x, float y, int32_t bits) {
    bool wallWent = false;
    const long columns = Data.LevelMap.Columns();
    const long rows = Data.LevelMap.Rows();
    // Cell (c, r) holds the points from c - 1 to c; its centre is half a cell in.
    const long left = std::max<long>(1, static_cast<long>(std::floor(x - radius)));
    const long right = std::min<long>(columns, static_cast<long>(std::ceil(x + radius)) + 1);
    const long bottom = std::max<long>(1, static_cast<long>(std::floor(y - radius)));
    const long top = std::min<long>(rows, static_cast<long>(std::ceil(y + radius)) + 1);
    for (long c = left; c <= right; ++c) {
        for (long r = bottom; r <= top; ++r) {
            const double dx = static_cast<double>(c) - 0.5 - x;
            const double dy = static_cast<double>(r) - 0.5 - y;
            if (std::sqrt(dx * dx + dy * dy) > radius) continue;
            int32_t& cell = Data.LevelMap(c, r);
            if ((cell & bits) == 0) continue;
            if (cell & bits & kWallBit) wallWent = true;
            cell &= ~bits;
        }
    }
    if (wallWent && !Def.WallBlastSound.empty())
        IgnoreErrors([] { PlaySoundSpec(Def.WallBlastSound, 0, -1, 0, 0, false, 0); });
}

// Placeholder: creature blast damage lands with the monster issue.
void BlastCreatures(float, float, float, float, float) {}

// Placeholder: the object blast lands with the object issue.
void BlastObjects(float, float, float, float) {}

}  // namespace vorrik
