#include "engine/world/random_placement.h"

#include <cmath>
#include <optional>
#include <string>

#include "engine/base/numbers.h"
#include "engine/base/random.h"
#include "engine/data/data_state.h"
#include "engine/platform/platform.h"
#include "engine/shell/engine_settings.h"
#include "engine/shell/shell.h"
#include "engine/world/geometry.h"
#include "engine/world/map_cells.h"

namespace vorrik {

namespace {

constexpr int kPlacementTries = 1500;
// A blocker no larger than this is kept by its cell; a try then looks only at the cells
// within this reach (plus the mover's size) of its spot.
constexpr float kCellReach = 1.0f;
// A mover larger than this looks at every blocker.
constexpr float kLargestIndexedMover = 4.0f;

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

// The monsters and objects that can block a spot, kept by the cell they stand in, so that
// a try looks at its neighbourhood only. Blockers wider than a cell, and those off the
// map, are looked at on every try. Entries: a monster row, or minus an object row.
class BlockerIndex {
  public:
    BlockerIndex(long width, long height)
        : columns_(width + 1),
          rows_(height + 1),
          cells_(static_cast<std::size_t>(columns_ * rows_)) {
        for (long m = 1; m <= Data.MonsterCount; ++m) {
            const MonsterRecord& r = Data.MonsterTable[m];
            if (r.HitPoints > 0 && !(r.Attributes & MonsterAttr::kWillNotObstruct))
                Add(static_cast<int32_t>(m), r.PositionX, r.PositionY, r.Size);
        }
        for (long o = 1; o <= Data.ObjectCount; ++o) {
            const ObjectRecord& r = Data.ObjectTable[o];
            if (r.ObjectType > 0 && r.ObjectType != 2 &&
                (r.Attributes & ObjectAttr::kCanObstruct) &&
                !(r.Attributes & (ObjectAttr::kOnMonster | ObjectAttr::kInInventory)))
                Add(static_cast<int32_t>(-o), r.PositionX, r.PositionY, r.Size);
        }
    }

    // The entry has moved away from (oldX, oldY) to where its row now stands.
    void Moved(int32_t entry, float oldX, float oldY) {
        float x, y, size;
        Where(entry, x, y, size);
        std::vector<int32_t>& from = ListFor(oldX, oldY, size);
        for (std::size_t i = 0; i < from.size(); ++i) {
            if (from[i] != entry) continue;
            from.erase(from.begin() + static_cast<std::ptrdiff_t>(i));
            Add(entry, x, y, size);
            return;
        }
        // Never indexed (dead, or not an obstacle): nothing to move.
    }

    // As IsPositionBlocked for the spot, looking at the neighbourhood only.
    bool Blocks(float x, float y, float z, int32_t mover, float radius) const {
        if (!MoverCanBeBlocked(mover)) return false;
        if (!(radius <= kLargestIndexedMover)) return IsPositionBlocked(x, y, z, mover, radius);
        for (int32_t e : always_)
            if (EntryBlocks(e, x, y, z, mover, radius)) return true;
        const double reach = static_cast<double>(kCellReach) + radius;
        const long c0 = ClampColumn(std::floor(x - reach) + 1);
        const long c1 = ClampColumn(std::floor(x + reach) + 1);
        const long r0 = ClampRow(std::floor(y - reach) + 1);
        const long r1 = ClampRow(std::floor(y + reach) + 1);
        for (long c = c0; c <= c1; ++c)
            for (long r = r0; r <= r1; ++r)
                for (int32_t e : cells_[Slot(c, r)])
                    if (EntryBlocks(e, x, y, z, mover, radius)) return true;
        return false;
    }

  private:
    static void Where(int32_t entry, float& x, float& y, float& size) {
        if (entry > 0) {
            const MonsterRecord& r = Data.MonsterTable[entry];
            x = r.PositionX, y = r.PositionY, size = r.Size;
        } else {
            const ObjectRecord& r = Data.ObjectTable[-static_cast<long>(entry)];
            x = r.PositionX, y = r.PositionY, size = r.Size;
        }
    }
    static bool EntryBlocks(int32_t e, float x, float y, float z, int32_t mover, float radius) {
        return e > 0 ? MonsterBlocksSpot(e, x, y, z, mover, radius)
                     : ObjectBlocksSpot(-static_cast<long>(e), x, y, z, mover, radius);
    }
    long ClampColumn(double c) const {
        return c < 0
                   ? 0
                   : (c > static_cast<double>(columns_ - 1) ? columns_ - 1 : static_cast<long>(c));
    }
    long ClampRow(double r) const {
        return r < 0 ? 0 : (r > static_cast<double>(rows_ - 1) ? rows_ - 1 : static_cast<long>(r));
    }
    std::size_t Slot(long c, long r) const { return static_cast<std::size_t>(c * rows_ + r); }

    std::vector<int32_t>& ListFor(float x, float y, float size) {
        if (!(size <= kCellReach)) return always_;
        const double c = std::floor(static_cast<double>(x)) + 1;
        const double r = std::floor(static_cast<double>(y)) + 1;
        if (!(c >= 0 && c < static_cast<double>(columns_) && r >= 0 &&
              r < static_cast<double>(rows_)))
            return always_;
        return cells_[Slot(static_cast<long>(c), static_cast<long>(r))];
    }
    void Add(int32_t entry, float x, float y, float size) { ListFor(x, y, size).push_back(entry); }

    long columns_, rows_;
    std::vector<std::vector<int32_t>> cells_;
    std::vector<int32_t> always_;
};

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
// The index is made on the first mover that has somewhere to go.
bool PlaceMover(OpenCells& open, std::optional<BlockerIndex>& index, long width, long height,
                float& x, float& y, float z, int32_t mover, float size, bool room, bool passage) {
    const std::vector<long>& cells = open.For(room, passage);
    if (cells.empty()) {
        x = static_cast<float>(Rnd() * static_cast<double>(width - 2) + 1);
        y = static_cast<float>(Rnd() * static_cast<double>(height - 2) + 1);
        return false;
    }
    if (!index) index.emplace(width, height);
    return PlaceAtRandom(
        [&] { open.Spot(cells, x, y); },
        [&] { return CellAccepts(x, y, room, passage) && !index->Blocks(x, y, z, mover, size); });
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
    std::optional<BlockerIndex> index;
    for (const ObjectToPlace& p : objects) {
        ObjectRecord& o = Data.ObjectTable[p.row];
        const bool room = o.Attributes & ObjectAttr::kRandomlyPlacedInRoom;
        const bool passage = o.Attributes & ObjectAttr::kRandomlyPlacedInPassage;
        if (room || passage) {
            const float oldX = o.PositionX, oldY = o.PositionY;
            bool placed = PlaceMover(open, index, width, height, o.PositionX, o.PositionY,
                                     o.PositionZ, -p.row, o.Size, room, passage);
            if (index) index->Moved(-p.row, oldX, oldY);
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
    std::optional<BlockerIndex> index;
    for (int32_t i = 1; i <= Data.MonsterCount; ++i) {
        MonsterRecord& m = Data.MonsterTable[i];
        const bool room = m.Attributes & MonsterAttr::kRandomlyPlacedInRoom;
        const bool passage = m.Attributes & MonsterAttr::kRandomlyPlacedInPassage;
        if (!room && !passage) continue;
        const float oldX = m.PositionX, oldY = m.PositionY;
        bool placed = PlaceMover(open, index, width, height, m.PositionX, m.PositionY, m.PositionZ,
                                 i, m.Size, room, passage);
        if (index) index->Moved(i, oldX, oldY);
        if (!placed && Settings.DeveloperMode)
            Warn("Could not find open area to set monster number " + NumberText(i));
    }
}

}  // namespace vorrik
