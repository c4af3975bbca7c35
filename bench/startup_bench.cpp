#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "engine/platform/files.h"
#include "engine/platform/headless.h"
#include "engine/start/engine_state.h"
#include "engine/start/startup.h"

namespace {

// Start-up of the packed demo game, headless, up to the title menu: the definition,
// key bindings, sound set-up, introduction (in virtual time), weapons and level files.
void BM_StartupToTitleMenu(benchmark::State& state) {
    std::string root = vorrik::MakePrivateTempFolder();
    std::string program = root + "Echo Caverns/";
    vorrik::MakeFolders(program);
    for (const std::string& name : vorrik::ListFolder(VORRIK_DEMO_DIR)) {
        std::string bytes;
        if (vorrik::ReadFileBytes(std::string(VORRIK_DEMO_DIR) + "/" + name,
                                  vorrik::kSoundFileBytes, bytes))
            vorrik::WriteFileBytes(program + name, bytes);
    }
    ::setenv("XDG_DATA_HOME", (root + "data").c_str(), 1);
    for (auto _ : state) {
        vorrik::ResetEngineState();
        vorrik::platform::UseHeadless();
        vorrik::RunStartup({program, ""});
    }
    vorrik::RemovePrivateTempFolder();
}
BENCHMARK(BM_StartupToTitleMenu)->Unit(benchmark::kMillisecond);

}  // namespace
