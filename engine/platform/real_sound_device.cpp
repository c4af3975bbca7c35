#include "engine/platform/platform.h"

namespace vorrik::platform {

SoundDevice* MakeRealSoundDevice() {
    return nullptr;
}

}  // namespace vorrik::platform
