#pragma once
#include <cstdint>

namespace vorrik {

// The engine's one random generator. It starts from kStartSeed, and ResetEngineState puts
// it back there, so that a run that seeds it nothing gives the same numbers every time.
constexpr uint64_t kStartSeed = 12345;
void SeedRandom(uint64_t seed);
double Rnd();  // in [0, 1)

}  // namespace vorrik
