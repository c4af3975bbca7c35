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

// Windows wider than this many cells (a monster the size of a room) are left to the
// plain scan.
constexpr long kMostCellsSearched = 64;

// The rows of one kind (monsters or objects) by the cell that holds them; rows placed
// outside the grid, or nowhere, are kept aside and looked at every time.
struct Buckets {
    std::vector<std::vector<int32_t>> cells;
    std::vector<int32_t> aside;
    std::vector<long> cellOf;  // by row; -1 aside
    float largestSize = 0;
};

// The index is in force from the start of the monster movement pass to its end only.
struct ObstructionIndex {
    bool active = false;
    bool stale = true;
    long columns = 0;  // cells 0..columns-1 across, 0..rows-1 up, as the level map's
    long rows = 0;
    Buckets monsters;
    Buckets objects;
};
ObstructionIndex Index;

long CellNumber(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return -1;
    double c = std::floor(x) + 1, r = std::floor(y) + 1;
    if (c < 0 || r < 0 || c >= Index.columns || r >= Index.rows) return -1;
    return static_cast<long>(r) * Index.columns + static_cast<long>(c);
}

void Place(Buckets& b, int32_t row, float x, float y) {
    long cell = CellNumber(x, y);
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
    // The buckets keep their room from one pass to the next; only those that hold rows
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
    b.largestSize = 0;
    for (long i = 1; i <= count; ++i) {
        const Row& r = table[i];
        Place(b, static_cast<int32_t>(i), r.PositionX, r.PositionY);
        // A NaN size never blocks; an infinite one leaves the work to the scan.
        if (r.Size > b.largestSize) b.largestSize = r.Size;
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

// The lowest row of the kind near (x, y) for which `blocks` answers true; 0 none, -1
// when the window is too wide for the index.
template <class Test>
int32_t LowestBlockingRow(const Buckets& b, float x, float y, float radius, Test blocks) {
    // Whatever blocks lies within its own size plus the mover's radius in the plane.
    double reach = static_cast<double>(radius) + b.largestSize;
    if (!std::isfinite(reach) || !std::isfinite(x) || !std::isfinite(y)) return -1;
    double c0 = std::max(std::floor(x - reach) + 1, 0.0);
    double c1 = std::min(std::floor(x + reach) + 1, static_cast<double>(Index.columns - 1));
    double r0 = std::max(std::floor(y - reach) + 1, 0.0);
    double r1 = std::min(std::floor(y + reach) + 1, static_cast<double>(Index.rows - 1));
    if (c1 >= c0 && r1 >= r0 && (c1 - c0 + 1) * (r1 - r0 + 1) > kMostCellsSearched) return -1;
    int32_t lowest = 0;
    auto consider = [&](int32_t row) {
        if ((lowest == 0 || row < lowest) && blocks(row)) lowest = row;
    };
    for (long r = static_cast<long>(r0); r <= static_cast<long>(r1); ++r) {
        for (long c = static_cast<long>(c0); c <= static_cast<long>(c1); ++c) {
            for (int32_t row : b.cells[static_cast<size_t>(r * Index.columns + c)]) consider(row);
        }
    }
    for (int32_t row : b.aside) consider(row);
    return lowest;
}

}  // namespace

ObstructionIndexScope::ObstructionIndexScope() {
    Index.active = true;
    Index.stale = true;
}

ObstructionIndexScope::~ObstructionIndexScope() {
    Index.active = false;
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
    if (!Index.active || Index.stale) return;
    Buckets& b = Index.monsters;
    if (m <= 0 || static_cast<size_t>(m) >= b.cellOf.size()) {
        Index.stale = true;
        return;
    }
    const MonsterRecord& r = Data.MonsterTable[m];
    if (CellNumber(r.PositionX, r.PositionY) == b.cellOf[m]) return;
    Remove(b, m);
    Place(b, m, r.PositionX, r.PositionY);
}

IndexAnswer IndexedBlocker(float x, float y, float z, int32_t mover, float radius, int32_t& row) {
    if (!Index.active) return IndexAnswer::NotInUse;
    if (Index.stale) Build();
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
    int32_t m = LowestBlockingRow(Index.monsters, x, y, radius, monsterBlocks);
    if (m < 0) return IndexAnswer::NotInUse;
    if (m > 0) {
        row = m;
        return IndexAnswer::Monster;
    }
    int32_t o = LowestBlockingRow(Index.objects, x, y, radius, objectBlocks);
    if (o < 0) return IndexAnswer::NotInUse;
    if (o > 0) {
        row = o;
        return IndexAnswer::Object;
    }
    return IndexAnswer::Free;
}

}  // namespace vorrik
