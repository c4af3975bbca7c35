#pragma once

namespace vorrik {

enum class FlowStage { TitleMenu, LevelStart };

// The title menu: the player chooses the difficulty; Escape or Left ends the program.
void TitleMenu();
// Resets the player's state for a new game, loads level 1 and prepares the first step.
void LevelStart();
// Title menu, level start and game loop, for ever, starting at `stage`.
void RunGameFlow(FlowStage stage);

}  // namespace vorrik
