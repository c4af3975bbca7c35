#pragma once
#include <cstdint>

namespace vorrik {

// The game step's monster movement pass: every monster takes one movement tick, chasing
// the player it sees or roaming by its movement word; none in the level builder or in
// training.
void MoveMonsters();

// The parts of the pass that roaming and chasing share.

// Puts monster m at (x, y), as the pass moves it.
void MoveMonsterTo(int32_t m, float x, float y);

// Whether monster m may stand at (x, y): no wall unless it moves through walls, a cell
// not closed to monsters, and no other monster or object in the way.
bool IsFreeForMonster(int32_t m, float x, float y);

}  // namespace vorrik
