#pragma once

namespace vorrik {

// The sound help menu, served by the game loop on a sound-help request.
void SoundHelpMenu();

}  // namespace vorrik
