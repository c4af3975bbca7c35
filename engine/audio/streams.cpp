#include "engine/audio/streams.h"

namespace vorrik {

// Placeholders until the stream slots and the song land: no streamed sound plays yet.
void SetSongVolume(int level) {}
void RestartLoopSounds() {}
int32_t PlayOGGSound(const std::string& name, int32_t volume, int32_t frequency, int32_t pan,
                     int32_t flags) {
    return 0;
}
int32_t PlayMP3Sound(const std::string& name, int32_t volume, int32_t frequency, int32_t pan,
                     int32_t flags) {
    return 0;
}

}  // namespace vorrik
