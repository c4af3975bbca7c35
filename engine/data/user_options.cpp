#include "engine/data/user_options.h"

namespace vorrik {

// Placeholder: the user options file lands with its own issue.
void LoadUserOptions() {}

}  // namespace vorrik
