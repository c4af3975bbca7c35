#pragma once
#include <string>

namespace vorrik {

// Opens the user folder's script<level>.txt, the script the loader compiles, in the text
// editor, at the label line when a label is given; a script not yet there is created empty
// first. The engine does not wait for the editor. False when the editor could not be
// started; `path`, when given, receives the script's full path either way.
bool EditScriptFile(const std::string& label, std::string* path = nullptr);
// Opens the game folder's listing script<level>.lst, at `text` followed by a colon when
// one is given.
void EditListFile(const std::string& text);

}  // namespace vorrik
