#pragma once
#include <cstdint>

namespace vorrik {

// The eight neighbour directions, counter-clockwise from east: octant 1 east, 2
// north-east ... 8 south-east.
struct OctantStep {
    int dx, dy;
};
// The step to the neighbour cell of an octant; a subscript error outside 1..8.
OctantStep OctantOffset(int32_t octant);

// One listening slot (1 = 90 degrees left .. 5 = 90 degrees right) for a facing: the
// facing's octant, the octant the slot points to, the slot's pan (the nominal pan plus
// the facing's offset within its octant) and that offset, in (-22.5, 22.5].
void SlotDirection(float facing, int32_t slot, int32_t& facingOctant, int32_t& slotOctant,
                   int32_t& pan, float& offset);

// True when the neighbour cell of (x, y) in the octant is not a wall.
bool IsNeighbourOpen(int32_t octant, float x, float y);

// The open listening slots of a spot and facing as a 5-bit code (1 left, 2 front-left,
// 4 ahead, 8 front-right, 16 right), changing nothing of the player's slots.
int32_t OpenSlotCode(float facing, float x, float y);

// Sets the player's five listening slots for a spot and facing (the open octant of each,
// 0 when walled, and its pan); a snap turn armed for the next opening fires once its side
// opens.
void FindOpenDirections(float facing, float x, float y);

}  // namespace vorrik
