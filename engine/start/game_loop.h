#pragma once

namespace vorrik {

// Where the game loop goes when a turn leaves it.
enum class LoopExit { Stay, TitleMenu, LevelStart };

// One turn of the endless loop: the turn head, the requests, and the game step while a
// game runs and is not paused (or, while no game runs, the event timer due right now).
LoopExit GameLoopTurn();

// The game step alone, with its stretches in their fixed order.
LoopExit GameStep();

// Advances the game clock, leaving out any gap of more than 0.07 s since the last step.
void AdvanceGameClock();

// An interval gate: due when GameClock is strictly past last + interval; then moves last
// to GameClock.
bool GateDue(float& last, float interval);

// While no game runs: fires the first event timer due at exactly this game time, if any.
void FireEventTimerAtGameClock();

// Runs the loop until a turn leaves it.
LoopExit RunGameLoop();

}  // namespace vorrik
