// libFuzzer target for HighScores.dm, its lines scrambled one by one.
#include "fuzz/player_files_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string root = vorrik::fuzz::FuzzScratchFolder("high_scores");
    vorrik::fuzz::FeedHighScores(data, size, root);
    return 0;
}
