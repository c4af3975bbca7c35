#pragma once
#include <cstdint>

namespace vorrik {

// The engine's fixed audio cues, from the sound names of the game definition.
// The player's death sound, waited out, unless the level's script handles the death.
void PlayDeathSound();
// The player's hurt sound, restarted when it still plays; its handle goes to ScratchValue.
void PlayHurtSound();
void PlayMenuBeep();
// A step echo at the side: -1 left, 0 ahead, 1 right.
void PlayStepEcho(int32_t side);

// The background song's volume from the player's level 0 (-3000) to 10 (full).
void SetSongVolume(int32_t level);
// Starts the level's song when none plays (at once and looping, or now and then and
// once), or stops it when the song is switched off. The game loop calls it twice a
// second of game time.
void UpdateSong();

// After every sound was released: forgets the handles that objects, the queue and the
// script channels held, loads the ambient loops again (looping, not started: the world
// starts them), and restarts the pause sound while the game is paused.
void RestartLoopSounds();

}  // namespace vorrik
