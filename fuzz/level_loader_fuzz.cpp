// libFuzzer target for the level loader: every section of level files, full saved games
// and re-entry saves, read from damaged text.
#include "fuzz/level_loader_input.h"
#include "fuzz/scratch_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string root = vorrik::fuzz::FuzzScratchFolder("level_loader");
    vorrik::fuzz::FeedLevelLoader(data, size, root);
    return 0;
}
