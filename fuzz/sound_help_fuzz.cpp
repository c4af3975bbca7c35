// libFuzzer target for SoundHelp.dm through the sound help menu.
#include "fuzz/game_files_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string root = vorrik::fuzz::FuzzScratchFolder("sound_help");
    vorrik::fuzz::FeedSoundHelp(data, size, root);
    return 0;
}
