/*
 * Turns a facing into five directions fanned out from left to right and finds which of them lead
 * to a cell without a wall. SlotDirection does the angle work for both OpenSlotCode, which returns
 * the result, and FindOpenDirections, which stores it in World and may fire an armed snap turn.
 * Both probe through IsWall, so even the pure query can set World.BlockerKind.
 */
#include "engine/world/listening.h"

#include "engine/base/engine_error.h"
#include "engine/base/numbers.h"
#include "engine/world/geometry.h"
#include "engine/world/world_state.h"

namespace vorrik {
namespace {

constexpr OctantStep kOctants[9] = {{0, 0},  {1, 0},   {1, 1},  {0, 1}, {-1, 1},
                                    {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};

// The slots lie 45 degrees apart; the pan of a degree of angle.
constexpr double kPanPerDegree = 33.333333;

}  // namespace

OctantStep OctantOffset(int32_t octant) {
    if (octant < 1 || octant > 8) ThrowSubscript();
    return kOctants[octant];
}

void SlotDirection(float facing, int32_t slot, int32_t& facingOctant, int32_t& slotOctant,
                   int32_t& pan, float& offset) {
    double q = Int(facing / 45.0);
    offset = static_cast<float>(facing - 45 * q);
    // Past the half-way mark the next octant is nearer: facing 350 has q = 7 and offset 35, which
    // become 8 and -10, and octant 9 then wraps to 1.
    if (offset > 22.5f) {
        q += 1;
        offset -= 45;
    }
    facingOctant = RoundToInt32(q) + 1;
    if (facingOctant == 9) facingOctant = 1;
    slotOctant = facingOctant + 3 - slot;
    if (slotOctant < 1) {
        slotOctant += 8;
    } else if (slotOctant > 8) {
        slotOctant -= 8;
    }
    // Slot 3 is straight ahead. Facing 100 has offset 10, so slot 1 points to octant 5 with pan
    // (10 - 90) * 33.333333, about -2667.
    pan = RoundToInt32((offset + (slot - 3) * 45.0) * kPanPerDegree);
}

bool IsNeighbourOpen(int32_t octant, float x, float y) {
    OctantStep step = OctantOffset(octant);
    return !IsWall(x + step.dx, y + step.dy);
}

int32_t OpenSlotCode(float facing, float x, float y) {
    int32_t code = 0;
    for (int32_t slot = 1; slot <= 5; ++slot) {
        int32_t facingOctant = 0, octant = 0, pan = 0;
        float offset = 0;
        SlotDirection(facing, slot, facingOctant, octant, pan, offset);
        if (IsNeighbourOpen(octant, x, y)) code += 1 << (slot - 1);
    }
    return code;
}

void FindOpenDirections(float facing, float x, float y) {
    for (int32_t slot = 1; slot <= 5; ++slot) {
        int32_t facingOctant = 0, octant = 0, pan = 0;
        float offset = 0;
        SlotDirection(facing, slot, facingOctant, octant, pan, offset);
        World.SlotOpenDirection[slot] = octant;
        World.SlotPan[slot] = pan;
        // The pan stays set for a walled slot; the 0 octant alone marks it as shut.
        if (!IsNeighbourOpen(octant, x, y)) World.SlotOpenDirection[slot] = 0;
    }
    // A snap turn armed for the next opening fires as soon as that side opens.
    if (World.SlotOpenDirection[1] > 0 && World.TurnLeftAtOpening) {
        World.SnapLeftRequest = true;
        World.TurnLeftAtOpening = false;
    }
    if (World.SlotOpenDirection[5] > 0 && World.TurnRightAtOpening) {
        World.SnapRightRequest = true;
        World.TurnRightAtOpening = false;
    }
}

}  // namespace vorrik
