// What the player's radar and the walked-cells map cost: a full-circle sweep gathering its
// finds as the scan menu does, and writing the map file, on a 64 x 64 level with many
// monsters and objects, on the headless backend.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "engine/audio/sound_queue.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/input/input_state.h"
#include "engine/platform/files.h"
#include "engine/platform/headless.h"
#include "engine/shell/shell_state.h"
#include "engine/start/engine_state.h"
#include "engine/world/map_cells.h"
#include "engine/world/map_file.h"
#include "engine/world/scans.h"
#include "engine/world/world_state.h"

namespace {

using namespace vorrik;

constexpr int32_t kRegionBit = 64;

// Rooms of five by five cells joined by corridors; every third room a region; 200 awake
// monsters and 500 objects spread over it; the player's trail along the corridors.
void SetUpLevel() {
    ResetEngineState();
    platform::UseHeadless();
    Shell.Folders.UserFolder = MakePrivateTempFolder();
    const long n = 64;
    Data.MapWidth = Data.MapHeight = n;
    Data.LevelMap.Allocate(n, n);
    Data.PathGrid.Allocate(n, n);
    for (long c = 1; c <= n; ++c) {
        for (long r = 1; r <= n; ++r) {
            bool corridor = (c % 6 == 3) || (r % 6 == 3);
            bool wall = (c % 6 == 0 || r % 6 == 0) && !corridor;
            int32_t region = ((c / 6 + r / 6) % 3 == 0) ? kRegionBit : 0;
            Data.LevelMap(c, r) = wall ? kWallBit : (corridor ? 0 : kRoomBit | region);
            if (corridor && !wall)
                SetPathArrow(0, static_cast<int32_t>(c), static_cast<int32_t>(r), 0);
        }
    }
    Data.RegionTable[2].RegionBit = kRegionBit;
    Data.RegionTable[2].RegionNameSound = "hall.wav";
    Def.ScanSounds[1] = "region.wav";
    Def.ScanSounds[2] = "monster.wav";
    Def.ScanSounds[3] = "object.wav";
    Data.MonsterCount = 200;
    Data.MonsterTable.Resize(Data.MonsterCount);
    for (int32_t m = 1; m <= Data.MonsterCount; ++m) {
        MonsterRecord& r = Data.MonsterTable[m];
        r.PositionX = 1.5f + static_cast<float>((m * 7) % 61);
        r.PositionY = 1.5f + static_cast<float>((m * 13) % 61);
        r.HitPoints = 10;
        r.SoundBuffer1 = 1;
        r.Size = 0.3f;
        r.NameWave = "monster.wav";
    }
    Data.ObjectCount = 500;
    Data.ObjectTable.Resize(Data.ObjectCount);
    for (int32_t i = 1; i <= Data.ObjectCount; ++i) {
        ObjectRecord& o = Data.ObjectTable[i];
        o.PositionX = 1.5f + static_cast<float>((i * 11) % 61);
        o.PositionY = 1.5f + static_cast<float>((i * 5) % 61);
        o.ObjectType = 1;
        o.Size = 0.2f;
        o.NameWave = "thing.wav";
    }
    World.PlayerX = 32.5f;  // where two corridors cross
    World.PlayerY = 32.5f;
}

void BM_FullCircleScanGatheringFinds(benchmark::State& state) {
    SetUpLevel();
    int32_t finds = 0;
    for (auto _ : state) {
        Input.InMenu = true;
        ScanSweep(World.DirectionFacing, 72, 5);
        finds = Input.MenuItemCount;
    }
    state.counters["finds"] = finds;
    RemovePrivateTempFolder();
}
BENCHMARK(BM_FullCircleScanGatheringFinds);

void BM_WriteWalkedCellsMap(benchmark::State& state) {
    SetUpLevel();
    for (auto _ : state) {
        WriteMapFile();
        StopSoundQ();  // the confirmation each write queues
    }
    RemovePrivateTempFolder();
}
BENCHMARK(BM_WriteWalkedCellsMap);

}  // namespace
