#include "engine/platform/platform.h"

namespace vorrik::platform {

SpeechOutput* MakeRealSpeechOutput() {
    return nullptr;
}

}  // namespace vorrik::platform
