#include "engine/world/obstruction_index.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/error_policy.h"
#include "engine/data/data_state.h"
#include "engine/world/geometry.h"
#include "engine/world/map_cells.h"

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

// The rows of one kind (monsters or objects) by the cell that holds them; rows wider than
// a cell, placed outside the grid or nowhere, are kept aside and looked at every time.
struct Buckets {
    std::vector<std::vector<int32_t>> cells;
    std::vector<int32_t> aside;
    std::vector<long> cellOf;  // by row; -1 aside
    float largestKept = 0;     // the largest size no wider than a cell
};

// The index is in force inside an ObstructionIndexScope only.
struct ObstructionIndex {
    bool active = false;
    bool stale = true;
    long columns = 0;  // cells 0..columns-1 across, 0..rows-1 up, as the level map's
    long rows = 0;
    Buckets monsters;
    Buckets objects;
};
ObstructionIndex Index;

long CellNumber(float x, float y, float size) {
    if (!(size <= kCellReach) || !std::isfinite(x) || !std::isfinite(y)) return -1;
    double c = std::floor(x) + 1, r = std::floor(y) + 1;
    if (c < 0 || r < 0 || c >= Index.columns || r >= Index.rows) return -1;
    return static_cast<long>(r) * Index.columns + static_cast<long>(c);
}

void Place(Buckets& b, int32_t row, float x, float y, float size) {
    long cell = CellNumber(x, y, size);
    b.cellOf[row] = cell;
    (cell < 0 ? b.aside : b.cells[cell]).push_back(row);
}

void Remove(Buckets& b, int32_t row) {
    long cell = b.cellOf[row];
    auto& list = cell < 0 ? b.aside : b.cells[cell];
    list.erase(std::remove(list.begin(), list.end(), row), list.end());
}

template <class Row>
void Fill(Buckets& b, const RowTable<Row>& table, long count) {
    count = std::min(count, table.UpperBound());
    // The buckets keep their room from one use to the next; only those that hold rows
    // need emptying.
    const size_t cells = static_cast<size_t>(Index.columns * Index.rows);
    if (b.cells.size() != cells) {
        b.cells.assign(cells, {});
    } else {
        for (long cell : b.cellOf)
            if (cell >= 0) b.cells[static_cast<size_t>(cell)].clear();
    }
    b.aside.clear();
    b.cellOf.assign(static_cast<size_t>(std::max(count, 0L) + 1), -1);
    b.largestKept = 0;
    for (long i = 1; i <= count; ++i) {
        const Row& r = table[i];
        Place(b, static_cast<int32_t>(i), r.PositionX, r.PositionY, r.Size);
        if (r.Size <= kCellReach && r.Size > b.largestKept) b.largestKept = r.Size;
    }
}

void Build() {
    Index.columns = Data.LevelMap.Columns() + 1;
    Index.rows = Data.LevelMap.Rows() + 1;
    if (Index.columns <= 0 || Index.rows <= 0) Index.columns = Index.rows = 0;
    Fill(Index.monsters, Data.MonsterTable, Data.MonsterCount);
    Fill(Index.objects, Data.ObjectTable, Data.ObjectCount);
    Index.stale = false;
}

template <class Row>
void NoteMoved(Buckets& b, const RowTable<Row>& table, int32_t row) {
    if (!Index.active || Index.stale) return;
    if (row <= 0 || static_cast<size_t>(row) >= b.cellOf.size()) {
        Index.stale = true;
        return;
    }
    const Row& r = table[row];
    long cell = CellNumber(r.PositionX, r.PositionY, r.Size);
    if (cell == b.cellOf[row]) return;
    Remove(b, row);
    Place(b, row, r.PositionX, r.PositionY, r.Size);
}

// The lowest row of the kind near (x, y) for which `blocks` answers true, or with
// `kAnyRow` the first met; 0 none.
template <bool kAnyRow, class Test>
int32_t BlockingRow(const Buckets& b, float x, float y, float radius, Test blocks) {
    // Whatever blocks lies within its own size plus the mover's radius in the plane.
    const double reach = static_cast<double>(radius) + b.largestKept + kRoundingMargin;
    int32_t lowest = 0;
    auto consider = [&](int32_t row) {
        if ((lowest == 0 || row < lowest) && blocks(row)) lowest = row;
        return kAnyRow && lowest != 0;
    };
    const double c0 = std::max(std::floor(x - reach) + 1, 0.0);
    const double c1 = std::min(std::floor(x + reach) + 1, static_cast<double>(Index.columns - 1));
    const double r0 = std::max(std::floor(y - reach) + 1, 0.0);
    const double r1 = std::min(std::floor(y + reach) + 1, static_cast<double>(Index.rows - 1));
    if (c0 <= c1 && r0 <= r1) {
        for (long r = static_cast<long>(r0); r <= static_cast<long>(r1); ++r) {
            for (long c = static_cast<long>(c0); c <= static_cast<long>(c1); ++c) {
                for (int32_t row : b.cells[static_cast<size_t>(r * Index.columns + c)])
                    if (consider(row)) return lowest;
            }
        }
    }
    for (int32_t row : b.aside)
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
    if (int32_t m = BlockingRow<kAnyRow>(Index.monsters, x, y, radius, monsterBlocks)) {
        row = m;
        return IndexAnswer::Monster;
    }
    if (int32_t o = BlockingRow<kAnyRow>(Index.objects, x, y, radius, objectBlocks)) {
        row = o;
        return IndexAnswer::Object;
    }
    return IndexAnswer::Free;
}

}  // namespace

ObstructionIndexScope::ObstructionIndexScope() : wasActive_(Index.active) {
    Index.active = true;
    Index.stale = true;
}

ObstructionIndexScope::~ObstructionIndexScope() {
    Index.active = wasActive_;
    Index.stale = true;
}

ObstructionIndexPause::ObstructionIndexPause(bool mayChange)
    : wasActive_(Index.active), mayChange_(mayChange) {
    Index.active = false;
}

ObstructionIndexPause::~ObstructionIndexPause() {
    Index.active = wasActive_;
    if (mayChange_) Index.stale = true;
}

void NoteMonsterMoved(int32_t m) {
    NoteMoved(Index.monsters, Data.MonsterTable, m);
}

void NoteObjectMoved(int32_t o) {
    NoteMoved(Index.objects, Data.ObjectTable, o);
}

IndexAnswer IndexedBlocker(float x, float y, float z, int32_t mover, float radius, int32_t& row,
                           bool anyRow) {
    if (!Index.active || !(radius <= kLargestIndexedMover) || !std::isfinite(x) ||
        !std::isfinite(y))
        return IndexAnswer::NotInUse;
    if (Index.stale) Build();
    return anyRow ? Blocker<true>(x, y, z, mover, radius, row)
                  : Blocker<false>(x, y, z, mover, radius, row);
}

}  // namespace vorrik
