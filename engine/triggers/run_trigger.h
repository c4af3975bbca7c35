#pragma once
#include <cstdint>

namespace vorrik {

// Source kinds of a trigger run.
constexpr int32_t kSourceNone = 0;
constexpr int32_t kSourceMonster = 1;
constexpr int32_t kSourceObject = 2;
constexpr int32_t kSourcePlace = 3;
constexpr int32_t kSourcePlayer = 5;

// Runs the trigger chain that starts at the row, for a source (a monster or object row, or
// none), with the attribute bit whose event set it off. Does nothing in level-building mode.
void RunTrigger(int32_t trigger, int32_t sourceKind, int32_t sourceRow, int32_t attribute);

}  // namespace vorrik
