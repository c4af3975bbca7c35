#pragma once
#include <cstdint>

namespace vorrik {

// The parts of the monster movement pass that roaming and chasing share.

// Puts monster m at (x, y), as the pass moves it.
void MoveMonsterTo(int32_t m, float x, float y);

// Whether monster m may stand at (x, y): no wall unless it moves through walls, a cell
// not closed to monsters, and no other monster or object in the way.
bool IsFreeForMonster(int32_t m, float x, float y);

// One movement tick of monster m along its movement word (paths, axes, compass, the
// player's trail), with its step length for the difficulty; a passive monster never
// tracks the trail.
void RoamingStep(int32_t m, float step, bool passive);

// One movement tick of monster m that sees the player: toward the player, or away when
// it flees, with the difficulty's sidesteps and the turns around obstructions.
void ChaseStep(int32_t m, float step);

}  // namespace vorrik
