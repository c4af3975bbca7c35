#include "engine/audio/sound_play.h"

namespace vorrik {

int PlaySound(const std::string& name, int volume, int frequency, int pan, int startPosition,
              int flags) {
    return 0;
}

void DeleteSound(int& handle) {
    if (handle != 0 && handle != 999) handle = 0;
}

}  // namespace vorrik
