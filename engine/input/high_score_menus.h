#pragma once

namespace vorrik {

// The spoken review of HighScores.dm: one item per entry, each announced with its
// initials, score and levels; served by the game loop on a high-scores request.
void ReviewHighScores();

// Enters the current score at the end of a game: tells a score too low what it needed;
// otherwise announces the place, takes up to three initials by key (Escape records
// nothing) and rewrites the table. `result` becomes the place, or 0 when the score does
// not qualify; a score of 0 or less changes nothing.
void PostHighScore(float& result);

}  // namespace vorrik
