// libFuzzer target for the level loader: every section of level files, full saved games
// and re-entry saves, read from damaged text.
#include <cstdlib>

#include "fuzz/level_loader_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string root = [] {
        std::string tmpl = "/tmp/vorrik-level-fuzz-XXXXXX";
        char* made = ::mkdtemp(tmpl.data());
        return std::string(made ? made : "/tmp") + "/";
    }();
    vorrik::fuzz::FeedLevelLoader(data, size, root);
    return 0;
}
