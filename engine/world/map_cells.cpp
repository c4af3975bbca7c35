/*
 * Answers what a map cell holds and what stands in the way at a point, and keeps the arrows that
 * record paths through the grid. SetPathArrow writes an arrow and FindPathArrow reads it back as a
 * heading, with RecordPlayerTrail feeding in the player's own steps. IsPositionBlocked first asks
 * whether the mover can be blocked, then the index, and scans the tables when the index is not in
 * use. Walls are a separate test, so FindFreeSpotNear combines it with IsWall; both report through
 * World.BlockerKind.
 */
#include "engine/world/map_cells.h"

#include "engine/base/error_policy.h"
#include "engine/base/numbers.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/input/input_state.h"
#include "engine/shell/shell_state.h"
#include "engine/world/geometry.h"
#include "engine/world/obstruction_index.h"
#include "engine/world/world_state.h"

namespace vorrik {
namespace {

constexpr int32_t kEastArrow = 0, kNorthArrow = 1, kWestArrow = 2, kSouthArrow = 3;

// The column or row that holds a coordinate; -1, which no grid holds, when the
// coordinate is beyond any grid.
long CellOf(float v) {
    double c = Int(v) + 1;
    return c >= 0 && c <= 2147483647.0 ? static_cast<long>(c) : -1;
}

// Four bits belong to a layer, so layer 2 has the mask 0xF00.
uint32_t LayerMask(int32_t layer) {
    return 0xFu << (4 * layer);
}

// Every monster in row order, then every object: the first that stands on the spot.
IndexAnswer ScanForBlocker(float x, float y, float z, int32_t mover, float radius, int32_t& row) {
    for (long m = 1; m <= Data.MonsterCount; ++m) {
        bool hit = false;
        // A row that raises an error leaves hit false, so one bad record does not end the scan.
        IgnoreErrors([&] { hit = MonsterBlocksSpot(m, x, y, z, mover, radius); });
        if (hit) {
            row = static_cast<int32_t>(m);
            return IndexAnswer::Monster;
        }
    }
    for (long o = 1; o <= Data.ObjectCount; ++o) {
        bool hit = false;
        IgnoreErrors([&] { hit = ObjectBlocksSpot(o, x, y, z, mover, radius); });
        if (hit) {
            row = static_cast<int32_t>(o);
            return IndexAnswer::Object;
        }
    }
    return IndexAnswer::Free;
}

}  // namespace

void SetPathArrow(int32_t layer, int32_t column, int32_t row, float angle) {
    if (layer < 0 || layer > 6) return;
    int32_t& word = Data.PathGrid(column, row);
    // The old arrow goes first, so a layer holds at most one after this call, and angle -1 simply
    // erases it. The other layers keep their bits.
    uint32_t bits = static_cast<uint32_t>(word) & ~LayerMask(layer);
    if (angle != -1) {
        int32_t arrow = kEastArrow;
        // The diagonals 45 and 135 count as north, 225 as west and 315 as south; whatever is left
        // is east. Angle 180 in layer 1 sets bit 4 + 2 = 6.
        if (angle >= 45 && angle <= 135) {
            arrow = kNorthArrow;
        } else if (angle > 135 && angle <= 225) {
            arrow = kWestArrow;
        } else if (angle > 225 && angle <= 315) {
            arrow = kSouthArrow;
        }
        bits |= 1u << (4 * layer + arrow);
    }
    word = static_cast<int32_t>(bits);
}

int32_t GetPathWord(float x, float y) {
    long c = CellOf(x), r = CellOf(y);
    return Data.PathGrid.Contains(c, r) ? Data.PathGrid(c, r) : 0;
}

bool FindPathArrow(int32_t layer, float x, float y, float& heading) {
    if (layer < 0 || layer > 6) return false;
    // A point off the grid (a monster pushed to the map's edge) finds no arrow.
    uint32_t word = static_cast<uint32_t>(GetPathWord(x, y));
    // Should a layer hold several arrows, the first in the order east, north, west, south wins.
    // heading is untouched when none is found.
    for (int32_t arrow = kEastArrow; arrow <= kSouthArrow; ++arrow) {
        if (word & (1u << (4 * layer + arrow))) {
            heading = 90.0f * arrow;
            return true;
        }
    }
    return false;
}

void RecordPlayerTrail(float oldX, float oldY) {
    long c = CellOf(oldX), r = CellOf(oldY);
    // World.PlayerX and PlayerY must already hold the new position here, since the arrow points
    // from the old cell to theirs.
    long pc = CellOf(World.PlayerX), pr = CellOf(World.PlayerY);
    Data.LevelMap(c, r) |= kVisitedBit;
    // A diagonal step is recorded as east or west.
    float direction;
    if (pc == c) {
        direction = pr >= r ? 90.0f : 270.0f;
    } else {
        direction = pc < c ? 180.0f : 0.0f;
    }
    SetPathArrow(World.PathLayer, static_cast<int32_t>(c), static_cast<int32_t>(r), direction);
}

std::string RegionSoundForCell(int32_t cellWord, int kind) {
    const RegionRecord* chosen = &Data.RegionTable[1];
    for (long i = 1; i <= kRegionCount; ++i) {
        const RegionRecord& region = Data.RegionTable[i];
        // The step sound decides the choice even for the near-wall kind, so the near-wall sound
        // returned may be empty.
        if ((cellWord & region.RegionBit) != 0 && !region.StepSound.empty()) {
            chosen = &region;
            break;
        }
    }
    return kind == 0 ? chosen->StepSound : chosen->NearWallSound;
}

bool MoverCanBeBlocked(int32_t mover) {
    try {
        // Object movers are negative rows, so the sign is turned back before the lookup. An object
        // that does not obstruct others is not obstructed itself.
        if (mover < 0 &&
            !(Data.ObjectTable[-static_cast<long>(mover)].Attributes & ObjectAttr::kCanObstruct)) {
            return false;
        }
        if (mover > 0 && (Data.MonsterTable[mover].Attributes & MonsterAttr::kWillNotObstruct))
            return false;
    } catch (const EngineError&) {
        // A mover row outside the table is tested like a plain point.
    }
    // While a level is being built with the monsters inactive, nothing blocks any mover.
    return !(Input.LevelBuildingMode && !Shell.Game.MonstersActive);
}

bool MonsterBlocksSpot(long m, float x, float y, float z, int32_t mover, float radius) {
    const MonsterRecord& r = Data.MonsterTable[m];
    if (r.HitPoints <= 0 || m == mover || (r.Attributes & MonsterAttr::kWillNotObstruct))
        return false;
    // The comparison is strict, so bodies that just touch do not block: distance 1.5 less radius
    // 0.5 is 1, which is not below a Size of 1.
    return Distance3D(x, y, r.PositionX, r.PositionY, z, r.PositionZ) - radius < r.Size;
}

bool ObjectBlocksSpot(long o, float x, float y, float z, int32_t mover, float radius) {
    const ObjectRecord& r = Data.ObjectTable[o];
    // Besides objects that cannot obstruct, this passes over the mover itself, objects being
    // carried and objects still linked to the moving monster.
    if (r.ObjectType <= 0 || !(r.Attributes & ObjectAttr::kCanObstruct) || -o == mover ||
        (r.Attributes & (ObjectAttr::kOnMonster | ObjectAttr::kInInventory)) ||
        (mover > 0 && r.MonsterNumber == mover)) {
        return false;
    }
    // Only objects placed in height are measured in three dimensions.
    float d = r.Attributes & ObjectAttr::k3DPositioned
                  ? Distance3D(x, y, r.PositionX, r.PositionY, z, r.PositionZ)
                  : Distance3D(x, y, r.PositionX, r.PositionY, 0, 0);
    // A closed door blocks through the wall bit of its cell, not here.
    return d - radius < r.Size && r.ObjectType != ObjectKind::kDoor;
}

bool IsPositionBlocked(float x, float y, float z, int32_t mover, float radius) {
    if (!MoverCanBeBlocked(mover)) return false;
    int32_t row = 0;
    IndexAnswer answer = IndexedBlocker(x, y, z, mover, radius, row);
    // The scan is the fallback for NotInUse alone; a Free answer from the index is final.
    if (answer == IndexAnswer::NotInUse) answer = ScanForBlocker(x, y, z, mover, radius, row);
    if (answer == IndexAnswer::Monster) {
        World.BlockerKind = 2;
        World.BlockerIndex = row;
    } else if (answer == IndexAnswer::Object) {
        World.BlockerKind = 3;
        // The sign tells the tables apart, as it does for movers: object row 7 is stored as -7. A
        // free spot leaves both fields as they were.
        World.BlockerIndex = -row;
    }
    return answer != IndexAnswer::Free;
}

void FindFreeSpotNear(float& x, float& y) {
    static constexpr float kOffsets[3] = {-0.5f, 0.0f, 0.5f};
    // The search starts at (-0.5, -0.5) and runs through dy first, so the point itself comes fifth
    // and may be left even when it is free. If all nine spots fail, neither the arguments nor the
    // player move.
    for (float dx : kOffsets) {
        for (float dy : kOffsets) {
            float px = x + dx, py = y + dy;
            // Both tests run, as they leave what they met in BlockerKind.
            bool blocked = IsPositionBlocked(px, py, 0, 0, 0);
            bool wall = IsWall(px, py);
            if (!blocked && !wall) {
                x = px;
                y = py;
                World.PlayerX = px;
                World.PlayerY = py;
                return;
            }
        }
    }
}

}  // namespace vorrik
