// libFuzzer target for the wave decoder and the sound library reader.
#include "fuzz/scratch_folder.h"
#include "fuzz/sound_readers_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string folder = vorrik::fuzz::FuzzScratchFolder("sound_readers");
    vorrik::fuzz::FeedSoundReaders(data, size, folder);
    return 0;
}
