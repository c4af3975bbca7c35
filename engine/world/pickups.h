#pragma once
#include <cstdint>

namespace vorrik {

// The player touches an object that can be taken: it is announced and goes into the
// inventory, a consumable (ammunition, battery, armour, weapon, wafer) takes effect and
// is used up, and the taken-trigger runs. A wire clue is announced only, never taken.
void PickUpObject(int32_t object);

// For a new game: spreads 2, 4 and 8 items of groups 1 to 3 over levels 1 to 8 (adding
// to what the table holds) and draws each level's wire colour from a bag of 1, 2, 4 and
// 30 wires of colours 1 to 4.
void ScatterItemCounts();

}  // namespace vorrik
