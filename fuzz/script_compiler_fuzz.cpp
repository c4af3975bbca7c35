// libFuzzer target for the level-script compiler and loader: random and damaged script
// text, lines alone or whole scripts with an included file.
#include <cstdlib>

#include "fuzz/script_compiler_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string root = [] {
        std::string tmpl = "/tmp/vorrik-script-fuzz-XXXXXX";
        char* made = ::mkdtemp(tmpl.data());
        return std::string(made ? made : "/tmp") + "/";
    }();
    vorrik::fuzz::FeedScriptCompiler(data, size, root);
    return 0;
}
