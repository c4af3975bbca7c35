#include "engine/input/cheat_keys.h"

namespace vorrik {

// Placeholder: cheat-code entry lands with its own issue.
void CheatActivity(int, KeyContext&) {}

}  // namespace vorrik
