/*
 * Rnd draws from one shared 64-bit Mersenne Twister, built on first use, whose sequence SeedRandom
 * restarts from a given seed.
 */
#include "engine/base/random.h"

#include <random>

namespace vorrik {
namespace {
std::mt19937_64& Generator() {
    static std::mt19937_64 gen{kStartSeed};
    return gen;
}
}  // namespace

void SeedRandom(uint64_t seed) {
    Generator().seed(seed);
}

double Rnd() {
    return std::uniform_real_distribution<double>(0.0, 1.0)(Generator());
}

}  // namespace vorrik
