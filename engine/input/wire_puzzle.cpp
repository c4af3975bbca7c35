#include "engine/input/wire_puzzle.h"

namespace vorrik {

// Placeholder: the wire puzzle lands with its own issue.
void RunWirePuzzle() {}

}  // namespace vorrik
