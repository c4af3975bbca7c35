#include "engine/input/options_menu.h"

namespace vorrik {

// Placeholder: the options menus land with their own issue.
void RunOptionsMenu() {}

}  // namespace vorrik
