#include "engine/world/obstruction_index.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/error_policy.h"
#include "engine/data/data_state.h"
#include "engine/world/geometry.h"
#include "engine/world/map_cells.h"
#include "engine/world/world_state.h"

namespace vorrik {
namespace {

// A row no wider than this is kept by its cell; a test then looks at the cells within
// this reach (or the largest such row's size, when smaller) plus the mover's radius of
// its spot.
constexpr float kCellReach = 1.0f;
// A mover larger than this leaves the work to the plain scan.
constexpr float kLargestIndexedMover = 4.0f;
// Widens the cells looked at by a little more than the rounding of the distance test.
constexpr double kRoundingMargin = 1e-3;

using Buckets = ObstructionBuckets;

ObstructionIndexState& Index() {
    return World.Obstructions;
}

long CellNumber(float x, float y, float size) {
    if (!(size <= kCellReach) || !std::isfinite(x) || !std::isfinite(y)) return -1;
    double c = std::floor(x) + 1, r = std::floor(y) + 1;
    if (c < 0 || r < 0 || c >= Index().Columns || r >= Index().Rows) return -1;
    return static_cast<long>(r) * Index().Columns + static_cast<long>(c);
}

void Place(Buckets& b, int32_t row, float x, float y, float size) {
    long cell = CellNumber(x, y, size);
    b.CellOf[row] = cell;
    (cell < 0 ? b.Aside : b.Cells[cell]).push_back(row);
}

void Remove(Buckets& b, int32_t row) {
    long cell = b.CellOf[row];
    auto& list = cell < 0 ? b.Aside : b.Cells[cell];
    list.erase(std::remove(list.begin(), list.end(), row), list.end());
}

template <class Row>
void Fill(Buckets& b, const RowTable<Row>& table, long count) {
    count = std::min(count, table.UpperBound());
    // The buckets keep their room from one use to the next; only those that hold rows
    // need emptying.
    const size_t cells = static_cast<size_t>(Index().Columns * Index().Rows);
    if (b.Cells.size() != cells) {
        b.Cells.assign(cells, {});
    } else {
        for (long cell : b.CellOf)
            if (cell >= 0) b.Cells[static_cast<size_t>(cell)].clear();
    }
    b.Aside.clear();
    b.CellOf.assign(static_cast<size_t>(std::max(count, 0L) + 1), -1);
    b.LargestKept = 0;
    for (long i = 1; i <= count; ++i) {
        const Row& r = table[i];
        Place(b, static_cast<int32_t>(i), r.PositionX, r.PositionY, r.Size);
        if (r.Size <= kCellReach && r.Size > b.LargestKept) b.LargestKept = r.Size;
    }
}

void Build() {
    Index().Columns = Data.LevelMap.Columns() + 1;
    Index().Rows = Data.LevelMap.Rows() + 1;
    if (Index().Columns <= 0 || Index().Rows <= 0) Index().Columns = Index().Rows = 0;
    Fill(Index().Monsters, Data.MonsterTable, Data.MonsterCount);
    Fill(Index().Objects, Data.ObjectTable, Data.ObjectCount);
    Index().Stale = false;
}

template <class Row>
void NoteMoved(Buckets& b, const RowTable<Row>& table, int32_t row) {
    if (!Index().Active || Index().Stale) return;
    if (row <= 0 || static_cast<size_t>(row) >= b.CellOf.size()) {
        Index().Stale = true;
        return;
    }
    const Row& r = table[row];
    long cell = CellNumber(r.PositionX, r.PositionY, r.Size);
    if (cell == b.CellOf[row]) return;
    Remove(b, row);
    Place(b, row, r.PositionX, r.PositionY, r.Size);
}

// The lowest row of the kind near (x, y) for which `blocks` answers true, or with
// `kAnyRow` the first met; 0 none.
template <bool kAnyRow, class Test>
int32_t BlockingRow(const Buckets& b, float x, float y, float radius, Test blocks) {
    // Whatever blocks lies within its own size plus the mover's radius in the plane.
    const double reach = static_cast<double>(radius) + b.LargestKept + kRoundingMargin;
    int32_t lowest = 0;
    auto consider = [&](int32_t row) {
        if ((lowest == 0 || row < lowest) && blocks(row)) lowest = row;
        return kAnyRow && lowest != 0;
    };
    const double c0 = std::max(std::floor(x - reach) + 1, 0.0);
    const double c1 = std::min(std::floor(x + reach) + 1, static_cast<double>(Index().Columns - 1));
    const double r0 = std::max(std::floor(y - reach) + 1, 0.0);
    const double r1 = std::min(std::floor(y + reach) + 1, static_cast<double>(Index().Rows - 1));
    if (c0 <= c1 && r0 <= r1) {
        for (long r = static_cast<long>(r0); r <= static_cast<long>(r1); ++r) {
            for (long c = static_cast<long>(c0); c <= static_cast<long>(c1); ++c) {
                for (int32_t row : b.Cells[static_cast<size_t>(r * Index().Columns + c)])
                    if (consider(row)) return lowest;
            }
        }
    }
    for (int32_t row : b.Aside)
        if (consider(row)) return lowest;
    return lowest;
}

// IndexedBlocker's answer from the built index.
template <bool kAnyRow>
IndexAnswer Blocker(float x, float y, float z, int32_t mover, float radius, int32_t& row) {
    auto monsterBlocks = [&](int32_t m) {
        bool hit = false;
        IgnoreErrors([&] { hit = MonsterBlocksSpot(m, x, y, z, mover, radius); });
        return hit;
    };
    auto objectBlocks = [&](int32_t o) {
        bool hit = false;
        IgnoreErrors([&] { hit = ObjectBlocksSpot(o, x, y, z, mover, radius); });
        return hit;
    };
    if (int32_t m = BlockingRow<kAnyRow>(Index().Monsters, x, y, radius, monsterBlocks)) {
        row = m;
        return IndexAnswer::Monster;
    }
    if (int32_t o = BlockingRow<kAnyRow>(Index().Objects, x, y, radius, objectBlocks)) {
        row = o;
        return IndexAnswer::Object;
    }
    return IndexAnswer::Free;
}

}  // namespace

ObstructionIndexScope::ObstructionIndexScope() : wasActive_(Index().Active) {
    Index().Active = true;
    Index().Stale = true;
}

ObstructionIndexScope::~ObstructionIndexScope() {
    Index().Active = wasActive_;
    Index().Stale = true;
}

ObstructionIndexPause::ObstructionIndexPause(bool mayChange)
    : wasActive_(Index().Active), mayChange_(mayChange) {
    Index().Active = false;
}

ObstructionIndexPause::~ObstructionIndexPause() {
    Index().Active = wasActive_;
    if (mayChange_) Index().Stale = true;
}

void NoteMonsterMoved(int32_t m) {
    NoteMoved(Index().Monsters, Data.MonsterTable, m);
}

void NoteObjectMoved(int32_t o) {
    NoteMoved(Index().Objects, Data.ObjectTable, o);
}

IndexAnswer IndexedBlocker(float x, float y, float z, int32_t mover, float radius, int32_t& row,
                           bool anyRow) {
    if (!Index().Active || !(radius <= kLargestIndexedMover) || !std::isfinite(x) ||
        !std::isfinite(y))
        return IndexAnswer::NotInUse;
    if (Index().Stale) Build();
    return anyRow ? Blocker<true>(x, y, z, mover, radius, row)
                  : Blocker<false>(x, y, z, mover, radius, row);
}

}  // namespace vorrik
