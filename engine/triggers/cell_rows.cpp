/*
 * Applies trigger rows that move the player, a monster or an object and that switch status bits on
 * map cells. In both teleport rows a first value of -100 asks for a random spot among cells
 * carrying given bits; other values give a fixed position or a looser random draw. Random
 * placement redraws until the spot passes its wall, blocking and cell tests, for at most 2000
 * draws. The player and cell rows finish with a view refresh in its own TriggerStep, while the
 * monster and object row writes straight into the table record.
 */
#include "engine/triggers/cell_rows.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/base/numbers.h"
#include "engine/base/random.h"
#include "engine/data/data_state.h"
#include "engine/platform/platform.h"
#include "engine/shell/engine_settings.h"
#include "engine/shell/shell.h"
#include "engine/triggers/script_value.h"
#include "engine/triggers/script_variables.h"
#include "engine/world/geometry.h"
#include "engine/world/map_cells.h"
#include "engine/world/surroundings.h"
#include "engine/world/world_state.h"

namespace vorrik {

namespace {

constexpr double kRegionForm = -100;
constexpr int32_t kMaxDraws = 2000;

bool IsRegionForm(const Variant& field) {
    return field.IsNumber() && field.Number == kRegionForm;
}

// A cell number from a packed field, held to a range where every cell off the map stays
// off it.
long CellNumber(double v) {
    // NaN passes through std::clamp unchanged and has no defined conversion to long, so it is
    // raised as an overflow first.
    if (std::isnan(v)) ThrowOverflow();
    return static_cast<long>(std::clamp(v, -1.0, 1000000.0));
}

float Draw() {
    return static_cast<float>(Rnd());
}

}  // namespace

void TeleportCharacterRow(TriggerRun& run, TriggerRecord& row) {
    float x = 0;
    float y = 0;
    // A positive first value is a fixed position, taken without any wall test; zero and negatives
    // lead to the random draw.
    if (ScriptNumber(row.TriggerValue1) > 0) {
        x = ScriptSingle(row.TriggerValue1);
        y = ScriptSingle(row.TriggerValue2);
    } else {
        const bool region = IsRegionForm(row.TriggerValue1);
        // The second value is converted only in the region form, so a plain random teleport cannot
        // fail on what it holds.
        const int32_t bits = region ? ScriptInt32(row.TriggerValue2) : 0;
        // After the last draw the spot is taken whatever it is.
        for (int32_t draws = 1;; ++draws) {
            x = Draw() * Data.MapWidth;
            y = Draw() * Data.MapHeight;
            const bool bad = IsWall(x, y) || IsPositionBlocked(x, y, 0, 0, 0) ||
                             (region && (GetCell(x, y) & bits) == 0);
            if (!bad || draws >= kMaxDraws) break;
        }
    }
    World.DirectionFacing = ScriptSingle(row.TriggerValue3);
    World.PlayerX = x;
    World.PlayerY = y;
    // Position and facing are stored before this step, so they stand even when the refresh fails.
    TriggerStep(run, [] { RefreshPlayerView(true); });
}

void SetCellStatusRow(TriggerRun& run, TriggerRecord& row) {
    long c1 = 0;
    long c2 = 0;
    long r1 = 0;
    long r2 = 0;
    const double columns = ScriptNumber(row.TriggerValue2);
    // Each value packs two cell numbers as second * 100 + first. Columns 1205 and rows 2010 give
    // columns 5 to 12 and rows 10 to 20.
    if (columns > 0) {
        const double rows = ScriptNumber(row.TriggerValue3);
        c1 = CellNumber(std::fmod(Int(columns), 100));
        r1 = CellNumber(std::fmod(Int(rows), 100));
        c2 = CellNumber(Int(columns / 100));
        r2 = CellNumber(Int(rows / 100));
        // No second column means a single cell: columns 7 gives c1 = c2 = 7, and any second row is
        // dropped too.
        if (c2 == 0) {
            c2 = c1;
            r2 = r1;
        }
    } else {
        // Positions count from 0 and cells from 1, so a source at 3.7 stands in cell 4.
        c1 = c2 = CellNumber(Int(run.TriggeringX)) + 1;
        r1 = r2 = CellNumber(Int(run.TriggeringY)) + 1;
    }
    const double field = ScriptNumber(row.TriggerValue1);
    // The sign picks the action and the magnitude is the mask: 8 sets that bit, -8 clears it, and
    // 0 changes nothing.
    const int32_t bit = RoundToInt32(std::fabs(field));
    // Only the cells of the rectangle that lie on the map change; a rectangle wholly off
    // the map is a failing step.
    const long left = std::max(std::min(c1, c2), 1L);
    const long right = std::min(std::max(c1, c2), Data.LevelMap.Columns());
    const long bottom = std::max(std::min(r1, r2), 1L);
    const long top = std::min(std::max(r1, r2), Data.LevelMap.Rows());
    // Raised before any cell is written and outside TriggerStep, so it leaves this function and
    // the view is not refreshed.
    if (left > right || bottom > top) ThrowSubscript();
    for (long c = left; c <= right; ++c) {
        for (long r = bottom; r <= top; ++r) {
            int32_t& word = Data.LevelMap(c, r);
            word = field > 0 ? (word | bit) : (word & ~bit);
        }
    }
    TriggerStep(run, [] { RefreshPlayerView(true); });
}

void TeleportRow(TriggerRun& run, TriggerRecord& row) {
    const bool region = IsRegionForm(row.TriggerValue1);
    float d = 0;
    if (!region) d = ScriptSingle(OperandValue(run, row.TriggerValue1));
    float* px = nullptr;
    float* py = nullptr;
    float size = 0;
    int32_t mover = 0;
    if (row.TriggerOwnerKind == 1) {
        if (run.TriggeringMonster <= 0) return;
        MonsterRecord& m = MonsterRow(run.TriggeringMonster);
        px = &m.PositionX;
        py = &m.PositionY;
        size = m.Size;
        mover = run.TriggeringMonster;
    } else {
        if (run.TriggeringObject <= 0) return;
        ObjectRecord& o = ObjectRow(run.TriggeringObject);
        px = &o.PositionX;
        py = &o.PositionY;
        size = o.Size;
        // Object numbers are negated so that one signed number tells the blocking test which kind
        // of thing is moving, and which one.
        mover = -run.TriggeringObject;
    }
    if (!region && ScriptNumber(row.TriggerValue2) > 0) {
        *px = ScriptSingle(row.TriggerValue1);
        *py = ScriptSingle(row.TriggerValue2);
        return;
    }
    const int32_t bits = region ? ScriptInt32(row.TriggerValue2) : 0;
    const float w = Data.MapWidth;
    const float h = Data.MapHeight;
    for (int32_t draws = 1; draws <= kMaxDraws; ++draws) {
        float x = 0;
        float y = 0;
        if (region) {
            x = Draw() * w;
            y = Draw() * h;
        } else {
            // Draws within d either side of the current position on each axis, a square and not a
            // circle: with d = 5 and x = 20 the result runs from 15 to 25.
            x = Draw() * d * 2 - d + *px;
            y = Draw() * d * 2 - d + *py;
        }
        // Keeps a margin of one unit along the map's edge, and comes before GetCell so that only
        // positions inside the map are looked up.
        if (x < 1 || y < 1 || x >= w - 1 || y >= h - 1 || IsWall(x, y)) continue;
        const int32_t cell = GetCell(x, y);
        if (IsPositionBlocked(x, y, 0, mover, size) ||
            (cell & (kRestrictedBit | kClosedToMonstersBit)) != 0 || (region && (cell & bits) == 0))
            continue;
        *px = x;
        *py = y;
        return;
    }
    // Reached only when every draw was refused. The mover keeps its old position, and outside
    // developer mode nothing is reported.
    if (Settings.DeveloperMode)
        AskMsgBox(
            "Could not find place to teleport to after 2000 tries. Look into scripts and map. "
            "Trigger: " +
                row.TriggerName + " " + row.TriggerLine,
            platform::kMbOkOnly, Settings.ProgramTitle);
}

}  // namespace vorrik
