#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/engine_error.h"

namespace vorrik {

// Bits of a level map cell word. Region i has the bit its region row names (the ROOM
// region has kRoomBit).
constexpr int32_t kWallBit = 1;
constexpr int32_t kVisitedBit = 2;  // the player has left the cell at least once
constexpr int32_t kMarkedBit = 4;   // the player placed a marker here
constexpr int32_t kRoomBit = 8;
constexpr int32_t kRestrictedBit = 16;
constexpr int32_t kClosedToMonstersBit = 1073741824;

// A grid of 32-bit cell words indexed (0..columns, 0..rows): the level occupies columns
// 1..columns and rows 1..rows, and column 0 and row 0 exist without level data. Every
// access is checked, since cell indexes come from level files, scripts and the player.
class CellGrid {
  public:
    // Makes room for columns 0..columns and rows 0..rows, every cell 0.
    void Allocate(long columns, long rows) {
        if (columns < 0 || rows < 0) {
            columns_ = rows_ = -1;
            cells_.clear();
            return;
        }
        columns_ = columns;
        rows_ = rows;
        cells_.assign(static_cast<std::size_t>(columns + 1) * static_cast<std::size_t>(rows + 1),
                      0);
    }
    bool Empty() const { return cells_.empty(); }
    long Columns() const { return columns_; }
    long Rows() const { return rows_; }
    bool Contains(long column, long row) const {
        return column >= 0 && column <= columns_ && row >= 0 && row <= rows_;
    }

    int32_t& operator()(long column, long row) {
        if (!Contains(column, row)) ThrowSubscript();
        return cells_[Index(column, row)];
    }
    int32_t operator()(long column, long row) const {
        if (!Contains(column, row)) ThrowSubscript();
        return cells_[Index(column, row)];
    }

  private:
    std::size_t Index(long column, long row) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_ + 1) +
               static_cast<std::size_t>(column);
    }
    long columns_ = -1;
    long rows_ = -1;
    std::vector<int32_t> cells_;
};

}  // namespace vorrik
