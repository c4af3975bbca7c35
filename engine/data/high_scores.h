#pragma once

namespace vorrik {

// The spoken list of high scores, served by the game loop on a high-scores request.
void ReviewHighScores();

}  // namespace vorrik
