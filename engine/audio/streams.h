#pragma once
#include <cstdint>
#include <string>

namespace vorrik {

// Refills the buffers of the playing streams.
void UpdateOgg();

// Sets the background song's volume from a level 0..10.
void SetSongVolume(int level);

// Loads the ambient loops again after the sound output was rebuilt (the world starts
// them), and restarts the pause sound while the game is paused.
void RestartLoopSounds();

// Streams an Ogg or MP3 file into a free slot; the slot's handle, 0 when nothing plays.
int32_t PlayOGGSound(const std::string& name, int32_t volume, int32_t frequency, int32_t pan,
                     int32_t flags);
int32_t PlayMP3Sound(const std::string& name, int32_t volume, int32_t frequency, int32_t pan,
                     int32_t flags);

}  // namespace vorrik
