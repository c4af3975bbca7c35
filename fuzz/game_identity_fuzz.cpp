// libFuzzer target for game.id.
#include "fuzz/game_files_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Made once per process; later inputs reuse the folder.
    static const std::string root = vorrik::fuzz::FuzzScratchFolder("game_identity");
    // False, when the read ended the program, does not count as a failure.
    vorrik::fuzz::FeedGameIdentity(data, size, root);
    return 0;
}
