// libFuzzer target for the user options file and its default copy.
#include "fuzz/player_files_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string root = vorrik::fuzz::FuzzScratchFolder("user_options");
    vorrik::fuzz::FeedUserOptions(data, size, root);
    return 0;
}
