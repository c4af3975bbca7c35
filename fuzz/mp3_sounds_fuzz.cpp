// libFuzzer target for MP3 sounds, streamed.
#include "fuzz/sound_decoders_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string root = vorrik::fuzz::FuzzScratchFolder("mp3_sounds");
    if (!vorrik::fuzz::FeedMp3Sounds(data, size, root)) __builtin_trap();
    return 0;
}
