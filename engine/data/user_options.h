#pragma once

namespace vorrik {

// Reads the player's options file from the user folder.
void LoadUserOptions();

}  // namespace vorrik
