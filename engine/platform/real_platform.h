#pragma once

namespace vorrik::platform {

// Builds the SDL/OpenAL/espeak-ng backends, or the headless one when VORRIK_HEADLESS=1.
void InstallFromEnvironment();

}  // namespace vorrik::platform
