/*
 * Makes the OpenAL sound device on the first call and hands that same device to later calls.
 */
#include "engine/platform/real_sound_device.h"

#include <memory>

#include "engine/platform/openal_sound_device.h"
#include "engine/platform/platform.h"

namespace vorrik::platform {

SoundDevice* MakeRealSoundDevice() {
    static std::unique_ptr<OpenAlSoundDevice> device = std::make_unique<OpenAlSoundDevice>();
    return device.get();
}

}  // namespace vorrik::platform
