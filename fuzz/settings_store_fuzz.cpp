// libFuzzer target for the settings store that scripts read and write.
#include "fuzz/player_files_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string root = vorrik::fuzz::FuzzScratchFolder("settings_store");
    // What a script stores reads back as stored.
    if (!vorrik::fuzz::FeedSettingsStore(data, size, root)) __builtin_trap();
    return 0;
}
