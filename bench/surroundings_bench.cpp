// What hearing the surroundings costs on every step and turn: the listening slots, the
// eight ambient loops, the navigation cue and the sighted display, on the headless
// backend over a level of corridors and rooms.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "engine/audio/sound_play.h"
#include "engine/audio/sound_queue.h"
#include "engine/audio/sound_system.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/platform/files.h"
#include "engine/platform/headless.h"
#include "engine/shell/shell_state.h"
#include "engine/start/engine_state.h"
#include "engine/world/listening.h"
#include "engine/world/map_cells.h"
#include "engine/world/sighted_display.h"
#include "engine/world/surroundings.h"
#include "engine/world/world_state.h"

namespace {

using namespace vorrik;

// A second of quiet mono 16-bit sound at 8000 Hz.
std::string SilentWave() {
    auto u32 = [](uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t bytes = 16000;
    return "RIFF" + u32(36 + bytes) + "WAVEfmt " + u32(16) + u16(1) + u16(1) + u32(8000) +
           u32(16000) + u16(2) + u16(16) + "data" + u32(bytes) + std::string(bytes, '\0');
}

// A 64 x 64 level: rooms of five by five cells joined by corridors, walls between them.
void SetUpLevel() {
    ResetEngineState();
    platform::UseHeadless();
    Shell.Folders.GameFolder = MakePrivateTempFolder();
    Shell.Folders.UserFolder = Shell.Folders.GameFolder;
    DSInit();
    const long n = 64;
    Data.MapWidth = Data.MapHeight = n;
    Data.LevelMap.Allocate(n, n);
    Data.PathGrid.Allocate(n, n);
    for (long c = 1; c <= n; ++c) {
        for (long r = 1; r <= n; ++r) {
            bool corridor = (c % 6 == 3) || (r % 6 == 3);
            bool wall = (c % 6 == 0 || r % 6 == 0) && !corridor;
            Data.LevelMap(c, r) = wall ? kWallBit : (corridor ? 0 : kRoomBit);
        }
    }
    for (int32_t k = 1; k <= 8; ++k) {
        std::string name = "amb" + std::to_string(k) + ".wav";
        WriteFileBytes(Shell.Folders.GameFolder + name, SilentWave());
        Data.AmbientBuffer[k] = PlaySound(name, 0, -1, 0, 0, 0xF);
    }
    Def.AmbientOption = -1;
    Data.DescriptiveOption = 1;
    Shell.Startup.DisplayOption = true;
}

void BM_SurroundingsOfOneStep(benchmark::State& state) {
    SetUpLevel();
    float x = 2.5f, y = 2.5f;
    for (auto _ : state) {
        x += 1;
        if (x > 61) {
            x = 2.5f;
            y = y > 60 ? 2.5f : y + 1;
        }
        World.PlayerX = x;
        World.PlayerY = y;
        FindOpenDirections(World.DirectionFacing, x, y);
        OnPlayerCellChanged(x, y);
        ScheduleStepEchoes();
        UpdateMapDisplay(false);
        StopSoundQ();
    }
    RemovePrivateTempFolder();
}
BENCHMARK(BM_SurroundingsOfOneStep);

void BM_ViewRefreshOfOneTurnStep(benchmark::State& state) {
    SetUpLevel();
    World.PlayerX = 3.5f;
    World.PlayerY = 2.5f;
    for (auto _ : state) {
        World.DirectionFacing = World.DirectionFacing >= 350 ? 0 : World.DirectionFacing + 10;
        RefreshPlayerView(false);
    }
    RemovePrivateTempFolder();
}
BENCHMARK(BM_ViewRefreshOfOneTurnStep);

}  // namespace
