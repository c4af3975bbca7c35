/*
 * Times whole level loads on the headless platform, from level files the benchmarks make
 * themselves. Each benchmark sets up a fresh engine with private folders, fills the global level
 * tables, has the engine's writer turn them into text, scrambles that into the game folder, and
 * only then times LoadLevel on the result. The order matters, because the install functions build
 * their paths from the folders and game code that the setup puts in the shared state. One level is
 * full in every table; the other holds only monsters that cannot be placed, which makes the
 * placement work hardest.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/data/level_load.h"
#include "engine/data/level_write.h"
#include "engine/data/scrambler.h"
#include "engine/data/table_ops.h"
#include "engine/platform/files.h"
#include "engine/platform/headless.h"
#include "engine/shell/shell_state.h"
#include "engine/start/engine_state.h"

namespace {

using namespace vorrik;

// The tables are indexed from 1, so this is both the row count and the last valid index.
constexpr int32_t kRows = 1000;
constexpr long kSide = 64;

// A 64 x 64 level with a wall ring, 1,000 monsters, 1,000 objects and 1,000 trigger rows
// chained by label, written by the engine's own writer and scrambled as shipped.
void InstallGeneratedLevel(int32_t level) {
    Data.MapWidth = Data.MapHeight = kSide;
    Data.LevelMap.Allocate(kSide, kSide);
    Data.PathGrid.Allocate(kSide, kSide);
    for (long x = 1; x <= kSide; ++x)
        for (long y = 1; y <= kSide; ++y) {
            bool ring = x == 1 || y == 1 || x == kSide || y == kSide;
            // Inside the ring of 1s, columns 2 to 31 hold 8 and columns 32 to 63 hold 32.
            Data.LevelMap(x, y) = ring ? 1 : (x < kSide / 2 ? 8 : 32);
            Data.PathGrid(x, y) = static_cast<int32_t>(x * y % 7);
        }
    Data.MonsterCount = Data.ObjectCount = Data.TriggerCount = kRows;
    ResizeMonsterTable(kRows);
    ResizeObjectTable(kRows);
    ResizeTriggerTable(kRows);
    for (int32_t i = 1; i <= kRows; ++i) {
        MonsterRecord& m = Data.MonsterTable[i];
        // The column cycles from 2.5 to 61.5, while the integer division moves the row on by one
        // every 20 monsters. Monster 1000 stands at 42.5, 52.5, still inside the ring.
        m.PositionX = 2.5f + i % 60;
        m.PositionY = 2.5f + i / 20;
        m.Name = "Monster " + std::to_string(i);
        m.HitPoints = 10 + i % 90;
        m.Speed = 0.1f;
        m.PresenceChance = 1;
        m.TriggerName = "M" + std::to_string(i);
        m.SoundWave = "growl*3.wav";
        m.Size = 0.2f;
        ObjectRecord& o = Data.ObjectTable[i];
        o.PositionX = 3.5f + i % 59;
        o.PositionY = 2.5f + i / 20;
        o.Name = "Object " + std::to_string(i);
        o.ObjectType = 3 + i % 5;
        o.TriggerName = "O" + std::to_string(i);
        o.Description = "Something lying on the floor";
        TriggerRecord& t = Data.TriggerTable[i];
        t.TriggerType = 1 + i % 30;
        t.TriggerName = "T" + std::to_string(i);
        // Row 1 names T2, row 2 names T3 and so on; the last row gets an empty label, since a
        // T1001 would name a row that does not exist.
        t.TriggerNextLabel = i < kRows ? "T" + std::to_string(i + 1) : "";
        t.TriggerText1 = "step.wav";
        t.TriggerValue1 = Variant(static_cast<double>(i));
    }
    Data.KeystrokeTriggerCount = 80;
    LevelWriter w;
    WriteLevelSections(w, level, 0);
    // ScrambleFile works from one path to another, so the text goes through a plain file first.
    // The target name must match the one the benchmark reads back, which is BENlevel2.dm for level
    // 2.
    const std::string plain = Shell.Folders.TempFolder + "bench.txt";
    WriteFileBytes(plain, w.Text());
    ScrambleFile(plain,
                 Shell.Folders.GameFolder + Def.GameCode + "level" + std::to_string(level) + ".dm",
                 ShippedLevelKey());
    DeleteFile(plain);
}

// A fresh engine on the headless platform with private folders, playing the game "BEN".
void SetUpBenchGame() {
    ResetEngineState();
    platform::UseHeadless();
    const std::string root = MakePrivateTempFolder();
    // The trailing slashes are needed because file names are appended to these folders directly.
    Shell.Folders.GameFolder = root + "game/";
    Shell.Folders.UserFolder = root + "user/";
    Shell.Folders.TempFolder = root + "temp/";
    for (const std::string* f :
         {&Shell.Folders.GameFolder, &Shell.Folders.UserFolder, &Shell.Folders.TempFolder})
        MakeFolders(*f);
    Def.GameCode = "BEN";
    Data.DataKey = SplitScrambleKey(4321);
    Shell.Game.ExperienceLevel = 1;
}

// A fresh load for play: unscrambling, every section, labels prefixed, presence and scores.
void BM_LoadGeneratedLevel(benchmark::State& state) {
    SetUpBenchGame();
    InstallGeneratedLevel(2);
    std::string scrambled;
    // Read once, outside the timed loop, only to learn the file's size.
    ReadFileBytes(Shell.Folders.GameFolder + Def.GameCode + "level2.dm", kLevelFileBytes,
                  scrambled);
    const auto fileBytes = static_cast<double>(scrambled.size());
    for (auto _ : state) {
        // Set again before each load, so that every pass asks for the same level whatever the last
        // one left here.
        Shell.Game.CurrentLevel = 2;
        LoadLevel(Shell.Game.CurrentLevel, 0);
        benchmark::DoNotOptimize(Data.TriggerTable[kRows].TriggerNext);
    }
    if (Data.MonsterCount != kRows || Data.ObjectCount != kRows || Data.TriggerCount != kRows)
        state.SkipWithError("the generated level did not load whole");
    // The scrambled file's size, and how many megabytes of it a second the load reads.
    state.counters["file_kb"] = fileBytes / 1000;
    // The library multiplies this by the iterations and divides by the measured time: a 0.5 MB
    // file loaded in 10 ms gives 50 MB per second.
    state.counters["MB_per_s"] =
        benchmark::Counter(fileBytes / 1e6, benchmark::Counter::kIsIterationInvariantRate);
    RemovePrivateTempFolder();
}
// The function runs afresh for each of the nine repetitions, setup included, and only the
// aggregates over them are reported.
BENCHMARK(BM_LoadGeneratedLevel)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly();

// A 64 x 64 level of passages only, with `monsters` monsters that may only be placed in a
// room: no try can succeed, so every monster takes the whole of its tries.
void InstallUnplaceableMonsters(int32_t level, int32_t monsters) {
    Data.MapWidth = Data.MapHeight = kSide;
    Data.LevelMap.Allocate(kSide, kSide);
    Data.PathGrid.Allocate(kSide, kSide);
    for (long x = 1; x <= kSide; ++x)
        for (long y = 1; y <= kSide; ++y)
            Data.LevelMap(x, y) = x == 1 || y == 1 || x == kSide || y == kSide ? 1 : 0;
    Data.MonsterCount = monsters;
    Data.ObjectCount = Data.TriggerCount = 0;
    ResizeMonsterTable(monsters);
    ResizeObjectTable(0);
    ResizeTriggerTable(0);
    for (int32_t i = 1; i <= monsters; ++i) {
        MonsterRecord& m = Data.MonsterTable[i];
        // Cycles of 60 and 59 share no factor, so a starting spot comes round again only after
        // 3,540 monsters; with 32,767 of them, up to ten share one.
        m.PositionX = 2.5f + i % 60;
        m.PositionY = 2.5f + i % 59;
        m.Name = "Bat";
        m.HitPoints = 10;
        m.PresenceChance = 1;
        m.Attributes = MonsterAttr::kRandomlyPlacedInRoom;
        m.Size = 0.2f;
    }
    Data.KeystrokeTriggerCount = 80;
    LevelWriter w;
    WriteLevelSections(w, level, 0);
    const std::string plain = Shell.Folders.TempFolder + "bench.txt";
    WriteFileBytes(plain, w.Text());
    ScrambleFile(plain,
                 Shell.Folders.GameFolder + Def.GameCode + "level" + std::to_string(level) + ".dm",
                 ShippedLevelKey());
    DeleteFile(plain);
}

// A fresh load of a level whose room-only monsters find no room: the placement gives up
// on each of them.
void BM_LoadUnplaceableMonsters(benchmark::State& state) {
    SetUpBenchGame();
    const auto monsters = static_cast<int32_t>(state.range(0));
    InstallUnplaceableMonsters(3, monsters);
    for (auto _ : state) {
        Shell.Game.CurrentLevel = 3;
        LoadLevel(Shell.Game.CurrentLevel, 0);
        benchmark::DoNotOptimize(Data.MonsterTable[monsters].PositionX);
    }
    if (Data.MonsterCount != monsters)
        state.SkipWithError("the generated level did not load whole");
    RemovePrivateTempFolder();
}
// One timed load makes up each repetition, so the spread reported comes from three separately
// built levels.
BENCHMARK(BM_LoadUnplaceableMonsters)
    ->Arg(500)
    ->Arg(32767)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly();

}  // namespace
