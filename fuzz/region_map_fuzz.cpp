// libFuzzer target for the level builder's region map import.
#include "fuzz/builder_imports_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string root = vorrik::fuzz::FuzzScratchFolder("region_map");
    vorrik::fuzz::FeedRegionMap(data, size, root);
    return 0;
}
