#pragma once

namespace vorrik {

// The game's two-level options menu, served by the game loop on an options request.
void RunOptionsMenu();

}  // namespace vorrik
