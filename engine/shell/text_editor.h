#pragma once
#include <string>

namespace vorrik {

// Opens a file in the user's text editor ($VISUAL, then $EDITOR, else xdg-open), started
// from an argument vector without a shell and not waited for. False when it cannot start.
bool OpenInTextEditor(const std::string& path);

}  // namespace vorrik
