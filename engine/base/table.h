#pragma once
#include <cstddef>
#include <vector>

#include "engine/base/engine_error.h"

namespace vorrik {

// An array with a fixed lower bound whose every access is checked: an index from a
// game file, a script or the player never reads past the end, it raises a subscript
// error instead. Lower = 1 gives the engine's tables indexed from 1 (element 0 unused).
template <class T, long Lower = 1>
class Table {
  public:
    Table() = default;
    // Upper bound `upper`: elements Lower..upper exist.
    explicit Table(long upper) { Resize(upper); }

    long LowerBound() const { return Lower; }
    long UpperBound() const { return Lower + static_cast<long>(items_.size()) - 1; }
    // Number of usable elements; for a 1-based table this is the upper bound.
    long Size() const { return static_cast<long>(items_.size()); }
    bool Contains(long i) const { return i >= Lower && i <= UpperBound(); }

    // Grows or shrinks to the upper bound, keeping the elements that remain.
    void Resize(long upper) {
        long n = upper - Lower + 1;
        items_.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    }
    void Clear() { items_.clear(); }

    T& operator[](long i) {
        if (!Contains(i)) ThrowSubscript();
        return items_[static_cast<std::size_t>(i - Lower)];
    }
    const T& operator[](long i) const {
        if (!Contains(i)) ThrowSubscript();
        return items_[static_cast<std::size_t>(i - Lower)];
    }

    bool operator==(const Table&) const = default;

    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

  private:
    std::vector<T> items_;
};

}  // namespace vorrik
