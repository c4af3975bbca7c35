#pragma once
#include <string>

#include "engine/data/scrambler.h"

namespace vorrik {

// The game identity code: game.id's second line, scrambled under the built-in key,
// up to its first blank. False when the file is missing, has no second line or holds
// no game's identity there (control codes); `why` then says which.
bool ReadGameIdentityCode(const std::string& gameFolder, std::string& code,
                          std::string* why = nullptr);

// The key of the game's data files, built from the identity code and the engine's suffix.
ScrambleKey MakeDataKey(const std::string& identityCode);

// Start-up's identity step: reads game.id from the game folder and builds Data.DataKey;
// a missing or unreadable game.id shows its fatal message and ends the program.
// Returns the identity code, which the game definition's code must equal.
std::string LoadGameIdentity();

}  // namespace vorrik
