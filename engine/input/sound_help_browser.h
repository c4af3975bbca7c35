#pragma once

namespace vorrik {

// The sound help menu, served by the game loop on a sound-help request: a spoken menu of
// the descriptions of SoundHelp.dm; moving to an entry plays the sound it describes after
// its description, Enter plays it again, Escape or Left leaves.
void SoundHelpMenu();

}  // namespace vorrik
