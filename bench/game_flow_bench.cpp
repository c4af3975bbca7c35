#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/data/data_state.h"
#include "engine/data/high_scores.h"
#include "engine/data/scrambler.h"
#include "engine/platform/files.h"
#include "engine/platform/program_output.h"
#include "engine/shell/shell_state.h"

namespace {

// Rewriting and reading back the high-score table, as posting a score does.
void BM_HighScoresRewriteAndRead(benchmark::State& state) {
    using namespace vorrik;
    Shell.Folders.UserFolder = MakePrivateTempFolder();
    Data.DataKey = SplitScrambleKey(4321);
    std::vector<HighScoreEntry> table;
    for (int i = 0; i < kHighScoreEntries; ++i) table.push_back({i, "ABC", 1000 - i});
    for (auto _ : state) {
        WriteHighScores(table);
        benchmark::DoNotOptimize(ReadHighScores(table));
    }
    RemovePrivateTempFolder();
}
BENCHMARK(BM_HighScoresRewriteAndRead);

// Starting an outside program and taking its first line, as a score posting does.
void BM_AskOutsideProgram(benchmark::State& state) {
    std::string line;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            vorrik::platform::RunProgramForFirstLine({"/bin/echo", "1234"}, 10, line));
}
BENCHMARK(BM_AskOutsideProgram);

}  // namespace
