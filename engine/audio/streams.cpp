#include "engine/audio/streams.h"

namespace vorrik {

void UpdateOgg() {}
void SetSongVolume(int level) {}

}  // namespace vorrik
