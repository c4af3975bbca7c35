#pragma once
#include <string>
#include <string_view>

#include "engine/platform/sound_device.h"

namespace vorrik::platform {

// Decodes a whole wave file, of any variant libsndfile reads, to 16-bit PCM. False for
// data that is not a wave file, that holds no frames, that has more than two channels
// or that would not fit a device buffer; `out` is then empty.
bool DecodeWave(std::string_view bytes, PcmSound& out);
bool DecodeWaveFile(const std::string& path, PcmSound& out);

}  // namespace vorrik::platform
