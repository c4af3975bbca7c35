#include "engine/audio/sound_play.h"

namespace vorrik {

int PlaySound(const std::string& name, int volume, int frequency, int pan, int startPosition,
              int flags) {
    return 0;
}

}  // namespace vorrik
