#pragma once

namespace vorrik {

// The help window, shown modally over the main window; returns when the player closes it.
void ShowHelpWindow();

}  // namespace vorrik
