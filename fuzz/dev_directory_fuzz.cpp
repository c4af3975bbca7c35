// libFuzzer target for DevDirectory.dat and the folder prompt.
#include "fuzz/game_files_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string root = vorrik::fuzz::FuzzScratchFolder("dev_directory");
    vorrik::fuzz::FeedDevDirectory(data, size, root);
    return 0;
}
