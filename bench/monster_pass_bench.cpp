// What the monster stretches of the game step cost on an open 40 x 40 level with `count`
// living monsters spread over it: a detection pass in which every monster is in reach and
// walks its line of sight to the player (the worst case: none has noticed the player yet),
// and a monster pass over the same table.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/platform/headless.h"
#include "engine/shell/shell_state.h"
#include "engine/start/engine_state.h"
#include "engine/world/monsters.h"
#include "engine/world/world_state.h"

namespace {

using namespace vorrik;

void SetUpMonsters(int32_t count) {
    ResetEngineState();
    platform::UseHeadless();
    Data.LevelMap.Allocate(40, 40);
    Data.PathGrid.Allocate(40, 40);
    Data.MapWidth = Data.MapHeight = 40;
    Data.MonsterTable.Resize(count);
    Data.MonsterCount = count;
    for (int32_t i = 1; i <= count; ++i) {
        MonsterRecord& m = Data.MonsterTable[i];
        m.PositionX = 1.5f + static_cast<float>(i * 7 % 37);
        m.PositionY = 1.5f + static_cast<float>(i * 13 % 37);
        m.HitPoints = m.LastHitPoints = 10;
        m.DeathTime = kNoDeathPending;
    }
    World.PlayerX = World.PlayerY = 20.5f;
    Def.AudibleMonsterLimit = 1e6f;
    Def.DetectionBaseRange = Shell.Turn.DetectionRange = 100;
}

void BM_DetectionPass(benchmark::State& state) {
    const auto count = static_cast<int32_t>(state.range(0));
    SetUpMonsters(count);
    for (auto _ : state) {
        for (int32_t i = 1; i <= count; ++i) Data.MonsterTable[i].SoundBuffer1 = 0;
        MonsterDetectionStep();
    }
}
BENCHMARK(BM_DetectionPass)->Arg(50)->Arg(500);

void BM_MonsterPass(benchmark::State& state) {
    SetUpMonsters(static_cast<int32_t>(state.range(0)));
    for (auto _ : state) MonsterPassStep();
}
BENCHMARK(BM_MonsterPass)->Arg(50)->Arg(500);

}  // namespace
