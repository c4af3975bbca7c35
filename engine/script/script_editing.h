#pragma once
#include <string>

namespace vorrik {

// Opens the user folder's script<level>.txt, the script the loader compiles, in the text
// editor, at the label line when a label is given; a script not yet there is created empty
// first. The engine does not wait for the editor.
void EditScriptFile(const std::string& label);
// Opens the game folder's listing script<level>.lst, at `text` followed by a colon when
// one is given.
void EditListFile(const std::string& text);

}  // namespace vorrik
