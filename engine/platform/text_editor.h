#pragma once
#include <string>
#include <vector>

namespace vorrik::platform {

// The argument vector that opens a file in the user's text editor: $VISUAL, else $EDITOR
// (split at blanks, never through a shell), else xdg-open. The search text is handed over
// only to editors that take one on their command line (vi, vim, nvim, nano); others just
// open the file.
std::vector<std::string> TextEditorCommand(const std::string& path, const std::string& search);

}  // namespace vorrik::platform
