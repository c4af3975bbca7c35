#include "engine/audio/streams.h"

namespace vorrik {

void UpdateOgg() {}

}  // namespace vorrik
