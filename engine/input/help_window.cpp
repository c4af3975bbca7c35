#include "engine/input/help_window.h"

namespace vorrik {

// Placeholder: the help window lands with the options and help issue.
void ShowHelpWindow() {}

}  // namespace vorrik
