#pragma once
#include <cstdint>

namespace vorrik {

// While the monster movement pass runs, the obstruction test looks only at the monsters
// and objects in the cells around the spot instead of every row: a pass then costs in
// proportion to the number of monsters. The pass notes each monster it moves; anything
// that may run a trigger (which can move, add or resize anything) suspends the index and
// has it built again at its next use.
class ObstructionIndexScope {
  public:
    ObstructionIndexScope();
    ~ObstructionIndexScope();
    ObstructionIndexScope(const ObstructionIndexScope&) = delete;
    ObstructionIndexScope& operator=(const ObstructionIndexScope&) = delete;
};

// Suspends the index for a call that may run triggers; with `mayChange` the index is
// built again at its next use.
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

// Monster row m has moved in the plane.
void NoteMonsterMoved(int32_t m);

// What the index finds for IsPositionBlocked: that it is not in use (the caller then
// scans every row), no blocker, or the first blocking monster (its row in `row`) or
// object (minus its row), as a scan in row order would find them.
enum class IndexAnswer { NotInUse, Free, Monster, Object };
IndexAnswer IndexedBlocker(float x, float y, float z, int32_t mover, float radius, int32_t& row);

}  // namespace vorrik
