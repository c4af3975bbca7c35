// What one game step costs with a crowded level: 200 x 200 cells of rooms and corridors,
// the given number of monsters (all roaming; the twenty near the player have noticed it,
// with their loops running) and 500 objects, on the headless backend. Each iteration advances game
// time by a millisecond and runs the whole step, so the monster, sound and object passes come due
// on their own intervals; the counters give the median, the 99th percentile and the worst single
// step. The second benchmark times the two monster passes alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_state.h"
#include "engine/audio/sound_play.h"
#include "engine/audio/sound_system.h"
#include "engine/base/random.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/platform/files.h"
#include "engine/platform/headless.h"
#include "engine/shell/shell_state.h"
#include "engine/start/engine_state.h"
#include "engine/start/game_loop.h"
#include "engine/world/map_cells.h"
#include "engine/world/monster_movement.h"
#include "engine/world/monster_sound_placement.h"
#include "engine/world/world_state.h"

namespace {

using namespace vorrik;

constexpr long kSide = 200;
constexpr int32_t kObjects = 500;
constexpr int32_t kLoops = 20;

// A second of quiet mono 16-bit sound at 8000 Hz.
std::string SilentWave() {
    auto u32 = [](uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t bytes = 16000;
    return "RIFF" + u32(36 + bytes) + "WAVEfmt " + u32(16) + u16(1) + u16(1) + u32(8000) +
           u32(16000) + u16(2) + u16(16) + "data" + u32(bytes) + std::string(bytes, '\0');
}

// A random open point of the level.
void OpenPoint(float& x, float& y) {
    do {
        x = static_cast<float>(1 + Rnd() * (kSide - 2));
        y = static_cast<float>(1 + Rnd() * (kSide - 2));
    } while (Data.LevelMap(static_cast<long>(x) + 1, static_cast<long>(y) + 1) & kWallBit);
}

platform::HeadlessPlatform* SetUpLevel(int32_t monsters) {
    ResetEngineState();
    auto* hp = &platform::UseHeadless();
    SeedRandom(1);
    Shell.Folders.GameFolder = MakePrivateTempFolder();
    Shell.Folders.UserFolder = Shell.Folders.GameFolder;
    DSInit();
    WriteFileBytes(Shell.Folders.GameFolder + "growl.wav", SilentWave());
    WriteFileBytes(Shell.Folders.GameFolder + "behind.wav", SilentWave());
    Def.MonsterBehindSound = "behind.wav";
    Def.NonPlayerVelocity = 1;
    Data.MapWidth = Data.MapHeight = kSide;
    Data.LevelMap.Allocate(kSide, kSide);
    Data.PathGrid.Allocate(kSide, kSide);
    for (long c = 1; c <= kSide; ++c) {
        for (long r = 1; r <= kSide; ++r) {
            bool ring = c == 1 || r == 1 || c == kSide || r == kSide;
            bool corridor = (c % 8 == 4) || (r % 8 == 4);
            bool wall = ring || ((c % 8 == 0 || r % 8 == 0) && !corridor);
            Data.LevelMap(c, r) = wall ? kWallBit : 0;
        }
    }
    World.PlayerX = World.PlayerY = kSide / 2 - 0.5f;
    World.DirectionFacing = 90;
    Shell.Game.ExperienceLevel = Shell.Game.NormalExperienceLevel = 3;
    Shell.Game.GamePlayOn = true;

    const int32_t words[] = {MonsterMove::kEast, MonsterMove::kMoveHorizontally,
                             MonsterMove::kMoveVertically, MonsterMove::kNorth, 0};
    Data.MonsterCount = monsters;
    Data.MonsterTable.Resize(monsters);
    for (int32_t m = 1; m <= monsters; ++m) {
        MonsterRecord& r = Data.MonsterTable[m];
        OpenPoint(r.PositionX, r.PositionY);
        r.MonsterId = 1000 + m;
        r.HitPoints = 10;
        r.Speed = 0.5f;
        r.TurnRate = 90;
        r.Size = 0.2f;
        r.DetectDistance = 12;
        r.Attributes = MonsterAttr::kRoaming;
        r.MovementFlags = words[m % 5];
    }
    // The monsters near the player have noticed it: their loops run and they may chase.
    for (int32_t m = 1; m <= std::min(kLoops, monsters); ++m) {
        MonsterRecord& r = Data.MonsterTable[m];
        do {
            OpenPoint(r.PositionX, r.PositionY);
        } while (std::abs(r.PositionX - World.PlayerX) > 10 ||
                 std::abs(r.PositionY - World.PlayerY) > 10);
        Audio.SoundX = r.PositionX;
        Audio.SoundY = r.PositionY;
        r.SoundBuffer1 = PlaySound("growl.wav", 0, -1, 0, 0, Play3D | PlayLoop);
    }
    Data.ObjectCount = kObjects;
    Data.ObjectTable.Resize(kObjects);
    for (int32_t o = 1; o <= kObjects; ++o) {
        ObjectRecord& r = Data.ObjectTable[o];
        OpenPoint(r.PositionX, r.PositionY);
        r.ObjectId = 1000 + o;
        r.ObjectType = 5;
        r.Size = 0.2f;
        r.Attributes = o % 2 ? ObjectAttr::kCanObstruct : ObjectAttr::kCanBeTaken;
    }
    return hp;
}

void BM_GameStep(benchmark::State& state) {
    auto* hp = SetUpLevel(static_cast<int32_t>(state.range(0)));
    std::vector<double> steps;
    steps.reserve(1 << 20);
    for (auto _ : state) {
        hp->clock.Sleep(0.001);
        auto start = std::chrono::steady_clock::now();
        GameStep();
        auto end = std::chrono::steady_clock::now();
        steps.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        // The recording backend's call list is the test's, not the engine's, cost.
        if (hp->sound.calls.size() > 100000) hp->sound.calls.clear();
    }
    std::sort(steps.begin(), steps.end());
    state.counters["median_us"] = steps[steps.size() / 2];
    state.counters["p99_us"] = steps[steps.size() * 99 / 100];
    state.counters["worst_us"] = steps.back();
    state.SetComplexityN(state.range(0));
    RemovePrivateTempFolder();
}
BENCHMARK(BM_GameStep)->Arg(50)->Arg(500)->Arg(5000)->MinTime(3)->Complexity();

void BM_MonsterPasses(benchmark::State& state) {
    auto* hp = SetUpLevel(static_cast<int32_t>(state.range(0)));
    for (auto _ : state) {
        MoveMonsters();
        UpdateMonsterSoundPlacement();
        if (hp->sound.calls.size() > 100000) hp->sound.calls.clear();
    }
    state.SetComplexityN(state.range(0));
    RemovePrivateTempFolder();
}
BENCHMARK(BM_MonsterPasses)->Arg(50)->Arg(500)->Arg(5000)->Complexity();

}  // namespace
