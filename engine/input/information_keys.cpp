#include "engine/input/information_keys.h"

namespace vorrik {

// Placeholder: the information keys land with their own issue.
void InformationActivity(int, KeyContext&) {}

}  // namespace vorrik
