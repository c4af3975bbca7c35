#pragma once

namespace vorrik {

// The wire puzzle, served by the game loop on a wire-puzzle request.
void RunWirePuzzle();

}  // namespace vorrik
