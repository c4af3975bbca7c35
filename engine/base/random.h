#pragma once
#include <cstdint>

namespace vorrik {

// The engine's one random generator.
void SeedRandom(uint64_t seed);
double Rnd();  // in [0, 1)

}  // namespace vorrik
