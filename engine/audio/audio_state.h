#pragma once
#include <cstdint>

namespace vorrik {

// Sound and speech output.
struct AudioState {
    // The background song's volume level, 0..10.
    int32_t SongVolumeLevel = 0;
    // The background loop that plays while the game is paused.
    int32_t PauseSoundHandle = 0;
};

extern AudioState Audio;

}  // namespace vorrik
