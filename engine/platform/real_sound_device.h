#pragma once
#include "engine/platform/sound_device.h"

namespace vorrik::platform {

// The sound device of a real run: OpenAL on the system's output.
SoundDevice* MakeRealSoundDevice();

}  // namespace vorrik::platform
