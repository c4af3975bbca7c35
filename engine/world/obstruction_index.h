#pragma once
#include <cstdint>

namespace vorrik {

// The spatial index of monsters and objects by the cell that holds them. While it is in
// force, the obstruction test (IsPositionBlocked) looks only at the cells around the spot
// instead of every row, so random placement and the monster movement pass cost in
// proportion to the number of movers. Every row is kept, whether or not it can block now
// (each test asks that of the row itself); a row wider than a cell, or off the map, is
// looked at on every test. Whoever moves a row notes it; a trigger chain (which can move,
// add, remove or resize anything) suspends the index while it runs and has it built again
// at its next use, so whatever runs a chain need not know of the index. Its state is
// World.Obstructions.

// The index is in force while a scope lives; it is built at its first use.
class ObstructionIndexScope {
  public:
    ObstructionIndexScope();
    ~ObstructionIndexScope();
    ObstructionIndexScope(const ObstructionIndexScope&) = delete;
    ObstructionIndexScope& operator=(const ObstructionIndexScope&) = delete;

  private:
    bool wasActive_;
};

// Suspends the index for a while, so that the obstruction test scans every row (a trigger
// chain's run, a comparison with the plain scan); with `mayChange` the index is built
// again at its next use.
class ObstructionIndexPause {
  public:
    explicit ObstructionIndexPause(bool mayChange);
    ~ObstructionIndexPause();
    ObstructionIndexPause(const ObstructionIndexPause&) = delete;
    ObstructionIndexPause& operator=(const ObstructionIndexPause&) = delete;

  private:
    bool wasActive_;
    bool mayChange_;
};

// Monster row m, or object row o, has moved in the plane.
void NoteMonsterMoved(int32_t m);
void NoteObjectMoved(int32_t o);

// What the index finds for IsPositionBlocked: that it cannot answer (not in force, or a
// mover too large for it; the caller then scans every row), no blocker, or the first
// blocking monster (its row in `row`) or object (its row), as a scan in row order would
// find them. With `anyRow` the first blocker the index meets will do, which is quicker
// when only whether the spot is blocked matters.
enum class IndexAnswer { NotInUse, Free, Monster, Object };
IndexAnswer IndexedBlocker(float x, float y, float z, int32_t mover, float radius, int32_t& row,
                           bool anyRow = false);

}  // namespace vorrik
