#include <benchmark/benchmark.h>

#include "engine/platform/files.h"

namespace {

// Resolving a game file name without regard to case, as every sound and level load does.
void BM_ResolveMixedCaseName(benchmark::State& state) {
    std::string folder = vorrik::MakePrivateTempFolder();
    for (int i = 0; i < 200; ++i)
        vorrik::WriteFileBytes(folder + "Sound" + std::to_string(i) + ".wav", "x");
    for (auto _ : state) benchmark::DoNotOptimize(vorrik::ResolvePath(folder + "SOUND150.WAV"));
    vorrik::RemovePrivateTempFolder();
}
BENCHMARK(BM_ResolveMixedCaseName);

}  // namespace
