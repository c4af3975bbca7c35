// libFuzzer target for the trigger interpreter: random trigger tables run from several
// entry points, with keys, timers, blasts and level changes inside their rows.
#include <cstdlib>

#include "fuzz/trigger_runs_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string root = [] {
        std::string tmpl = "/tmp/vorrik-trigger-fuzz-XXXXXX";
        char* made = ::mkdtemp(tmpl.data());
        return std::string(made ? made : "/tmp") + "/";
    }();
    vorrik::fuzz::FeedTriggerRuns(data, size, root);
    return 0;
}
