#include "engine/input/use_keys.h"

namespace vorrik {

// Placeholder: the use, examine and script keys land with their own issue.
void UseActivity(int, KeyContext&) {}

}  // namespace vorrik
