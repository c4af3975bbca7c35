#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>

#include "engine/platform/files.h"

namespace {

std::string FolderOfSounds() {
    std::string folder = vorrik::MakePrivateTempFolder();
    for (int i = 0; i < 200; ++i)
        vorrik::WriteFileBytes(folder + "Sound" + std::to_string(i) + ".wav", "x");
    return folder;
}

// Resolving a game file name without regard to case, as every sound and level load does,
// in a game folder that was put in place long before the engine started.
void BM_ResolveMixedCaseName(benchmark::State& state) {
    std::string folder = FolderOfSounds();
    const timespec yesterday[2] = {{::time(nullptr) - 86400, 0}, {::time(nullptr) - 86400, 0}};
    ::utimensat(AT_FDCWD, folder.c_str(), yesterday, 0);
    for (auto _ : state) benchmark::DoNotOptimize(vorrik::ResolvePath(folder + "SOUND150.WAV"));
    vorrik::RemovePrivateTempFolder();
}
BENCHMARK(BM_ResolveMixedCaseName);

// The floor under it: the one look at the folder that tells whether its kept listing
// still holds.
void BM_LookAtTheFolder(benchmark::State& state) {
    std::string folder = FolderOfSounds();
    struct stat st;
    for (auto _ : state) benchmark::DoNotOptimize(::stat(folder.c_str(), &st));
    vorrik::RemovePrivateTempFolder();
}
BENCHMARK(BM_LookAtTheFolder);

}  // namespace
