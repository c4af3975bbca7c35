#pragma once

namespace vorrik {

// World simulation and navigation.
struct WorldState {};

extern WorldState World;

}  // namespace vorrik
