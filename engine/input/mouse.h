#pragma once

namespace vorrik {

// Reads the player's mouse settings file.
void LoadMouseSetupFile();

}  // namespace vorrik
