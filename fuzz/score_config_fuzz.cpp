// libFuzzer target for config.dat, the score service's settings.
#include "fuzz/player_files_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string root = vorrik::fuzz::FuzzScratchFolder("score_config");
    // The service's own fields are kept as they were found.
    if (!vorrik::fuzz::FeedScoreConfig(data, size, root)) __builtin_trap();
    return 0;
}
