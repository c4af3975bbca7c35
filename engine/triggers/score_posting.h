#pragma once
#include <cstdint>

namespace vorrik {

// Posts the player's score to the outside score service (Settings.ScoreServiceProgram),
// handing it the path of config.dat in the user folder, and stores its numeric answer in
// Triggers.Result. A game other than Settings.ScoreServiceGameCode posts nothing. A service
// that is not set up, cannot start or does not answer raises an error for the caller.
void PostScore(int32_t& userScore, int32_t& gameDifficulty, int32_t& level);

}  // namespace vorrik
