#include "engine/world/random_placement.h"

#include <cmath>
#include <string>

#include "engine/base/numbers.h"
#include "engine/base/random.h"
#include "engine/data/data_state.h"
#include "engine/platform/platform.h"
#include "engine/shell/engine_settings.h"
#include "engine/shell/shell.h"
#include "engine/world/geometry.h"
#include "engine/world/map_cells.h"
#include "engine/world/obstruction_index.h"

namespace vorrik {

namespace {

constexpr int kPlacementTries = 1500;

void Warn(const std::string& text) {
    AskMsgBox(text, platform::kMbOkOnly, "Warning!");
}

// Tries random spots until one is acceptable; after the last try the spot stays where it
// fell. False when no try succeeded.
template <class Place, class Acceptable>
bool PlaceAtRandom(Place place, Acceptable acceptable) {
    for (int i = 0; i < kPlacementTries; ++i) {
        place();
        if (acceptable()) return true;
    }
    return false;
}

// The cell rules of an acceptable spot: inside the walls, not closed to monsters, no
// door, a room or a passage as the mover allows.
bool CellAccepts(float x, float y, bool room, bool passage) {
    if (IsWall(x, y)) return false;
    const int32_t cell = GetCell(x, y);
    if (cell & (kClosedToMonstersBit | kRestrictedBit)) return false;
    return (cell & kRoomBit) ? room : passage;
}

// As IsPositionBlocked, through the index of blockers by cell, which leaves BlockerKind as
// it was; a mover too large for the index is tested by IsPositionBlocked itself.
bool Blocked(float x, float y, float z, int32_t mover, float radius) {
    if (!MoverCanBeBlocked(mover)) return false;
    int32_t row = 0;
    const IndexAnswer answer = IndexedBlocker(x, y, z, mover, radius, row, true);
    if (answer == IndexAnswer::NotInUse) return IsPositionBlocked(x, y, z, mover, radius);
    return answer != IndexAnswer::Free;
}

// The cells where a mover of the kind may stand, for the tries to choose among: inside
// the outer ring, no wall, not closed to monsters, no door, a room or a passage as
// allowed. A uniform choice of cell and spot within it is a uniform choice among the
// acceptable spots, as trying the whole map would be, without the tries that cannot win.
class OpenCells {
  public:
    OpenCells(long width, long height) : width_(width), height_(height) {}

    const std::vector<long>& For(bool room, bool passage) {
        const int kind = (room ? 1 : 0) + (passage ? 2 : 0);
        if (!built_[kind]) {
            built_[kind] = true;
            for (long c = 2; c <= width_ - 1; ++c)
                for (long r = 2; r <= height_ - 1; ++r) {
                    const int32_t cell = Data.LevelMap(c, r);
                    if (cell & (kWallBit | kClosedToMonstersBit | kRestrictedBit)) continue;
                    if ((cell & kRoomBit) ? room : passage)
                        cells_[kind].push_back(c * (height_ + 1) + r);
                }
        }
        return cells_[kind];
    }
    // A random spot in one of the cells.
    void Spot(const std::vector<long>& cells, float& x, float& y) const {
        std::size_t k = static_cast<std::size_t>(Rnd() * static_cast<double>(cells.size()));
        if (k >= cells.size()) k = cells.size() - 1;
        const long column = cells[k] / (height_ + 1), row = cells[k] % (height_ + 1);
        x = static_cast<float>(static_cast<double>(column - 1) + Rnd());
        y = static_cast<float>(static_cast<double>(row - 1) + Rnd());
    }

  private:
    long width_, height_;
    bool built_[4] = {};
    std::vector<long> cells_[4];
};

// Places one mover by the rules; false when it could not be placed. With no open cell of
// its kind anywhere, one spot of the whole map is its last try.
bool PlaceMover(OpenCells& open, long width, long height, float& x, float& y, float z,
                int32_t mover, float size, bool room, bool passage) {
    const std::vector<long>& cells = open.For(room, passage);
    if (cells.empty()) {
        x = static_cast<float>(Rnd() * static_cast<double>(width - 2) + 1);
        y = static_cast<float>(Rnd() * static_cast<double>(height - 2) + 1);
        return false;
    }
    return PlaceAtRandom(
        [&] { open.Spot(cells, x, y); },
        [&] { return CellAccepts(x, y, room, passage) && !Blocked(x, y, z, mover, size); });
}

}  // namespace

void PlaceStoredPointsAtRandom() {
    for (long p = 1; p <= kStoredPoints; ++p) {
        float& x = Data.StoredPointX[p];
        float& y = Data.StoredPointY[p];
        bool placed = PlaceAtRandom(
            [&] {
                x = static_cast<float>(Rnd() * Data.MapWidth);
                y = static_cast<float>(Rnd() * Data.MapHeight);
            },
            [&] { return !IsWall(x, y); });
        if (!placed) Warn("Could not find open area to set teleport value");
    }
}

void PlaceObjectsAtRandom(const std::vector<ObjectToPlace>& objects, long width, long height) {
    OpenCells open(width, height);
    ObstructionIndexScope index;
    for (const ObjectToPlace& p : objects) {
        ObjectRecord& o = Data.ObjectTable[p.row];
        const bool room = o.Attributes & ObjectAttr::kRandomlyPlacedInRoom;
        const bool passage = o.Attributes & ObjectAttr::kRandomlyPlacedInPassage;
        if (room || passage) {
            bool placed = PlaceMover(open, width, height, o.PositionX, o.PositionY, o.PositionZ,
                                     -p.row, o.Size, room, passage);
            NoteObjectMoved(p.row);
            if (!placed)
                Warn("Could not find open area to set object number " + NumberText(p.number));
        }
        if ((o.Attributes & ObjectAttr::kDraggedByMonster) && o.MonsterNumber == 0 &&
            Data.MonsterCount > 0) {
            bool placed = PlaceAtRandom(
                [&] {
                    o.MonsterNumber =
                        static_cast<int32_t>(std::floor(Rnd() * Data.MonsterCount)) + 1;
                },
                [&] {
                    const MonsterRecord& m = Data.MonsterTable[o.MonsterNumber];
                    return m.HitPoints > 0 && !(m.Attributes & MonsterAttr::kHoldingNoObject);
                });
            if (!placed) Warn("Could not find open monster to assign object");
        }
    }
}

void PlaceMonstersAtRandom(long width, long height) {
    OpenCells open(width, height);
    ObstructionIndexScope index;
    for (int32_t i = 1; i <= Data.MonsterCount; ++i) {
        MonsterRecord& m = Data.MonsterTable[i];
        const bool room = m.Attributes & MonsterAttr::kRandomlyPlacedInRoom;
        const bool passage = m.Attributes & MonsterAttr::kRandomlyPlacedInPassage;
        if (!room && !passage) continue;
        bool placed = PlaceMover(open, width, height, m.PositionX, m.PositionY, m.PositionZ, i,
                                 m.Size, room, passage);
        NoteMonsterMoved(i);
        if (!placed && Settings.DeveloperMode)
            Warn("Could not find open area to set monster number " + NumberText(i));
    }
}

}  // namespace vorrik
