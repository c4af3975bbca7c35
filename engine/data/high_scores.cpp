#include "engine/data/high_scores.h"

namespace vorrik {

// Placeholder: the high-score list lands with its own issue.
void ReviewHighScores() {}

}  // namespace vorrik
