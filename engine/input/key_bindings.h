#pragma once
#include <string>

namespace vorrik {

// Applies one line of keystrokes.ini ("reference = [SHIFT]key") to the key binding
// table, or shows the bad-line box and leaves the table as it was.
void ParseKeystrokeDefinition(const std::string& line);

// The virtual-key code of a key name as keystrokes.ini and the device setting files
// write it (upper case, taken as it stands); -1 for a name it does not know.
int KeyNameToKeyCode(const std::string& name);

// Start-up's key bindings: installs the user's keystrokes.ini from the game's
// keystrokesDefault.ini when it or the marker check2.ini is missing, renews the marker,
// and applies every line of the user's file over the game definition's defaults.
void LoadKeystrokesFile();

}  // namespace vorrik
