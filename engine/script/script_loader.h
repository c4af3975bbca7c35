#pragma once

namespace vorrik {

// Compiles the current level's script (Script<level>.txt in the user folder, with the
// files its COPYFILE lines include) into the trigger table, writes the numbered listing
// Script<level>.LST into the game folder and reports the result in a box. A load with
// errors leaves no trigger row to run and offers the listing in the text editor.
void LoadLevelScript();

// The level builder's reload command: it compiles only in level-building mode.
void ReloadScriptCommand();

}  // namespace vorrik
