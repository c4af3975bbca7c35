// libFuzzer target for the level-script compiler and loader: random and damaged script
// text, lines alone or whole scripts with an included file.
#include "fuzz/scratch_folder.h"
#include "fuzz/script_compiler_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string root = vorrik::fuzz::FuzzScratchFolder("script_compiler");
    vorrik::fuzz::FeedScriptCompiler(data, size, root);
    return 0;
}
