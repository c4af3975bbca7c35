#include "engine/audio/sound_queue.h"

namespace vorrik {

void PumpSoundQueue() {}

}  // namespace vorrik
