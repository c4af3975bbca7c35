#include <benchmark/benchmark.h>

#include <string>

#include "engine/data/data_state.h"
#include "engine/data/text_maps.h"
#include "engine/start/engine_state.h"

namespace {

using namespace vorrik;

constexpr long kSide = 200;  // the largest map the builder makes

// A 200 x 200 level with a wall ring, the ROOM region in its western half and path 1
// arrows on every third cell.
void InstallMap() {
    ResetEngineState();
    Data.MapWidth = Data.MapHeight = kSide;
    Data.LevelMap.Allocate(kSide, kSide);
    Data.PathGrid.Allocate(kSide, kSide);
    for (long x = 1; x <= kSide; ++x)
        for (long y = 1; y <= kSide; ++y) {
            const bool ring = x == 1 || y == 1 || x == kSide || y == kSide;
            Data.LevelMap(x, y) = ring ? kWallBit : (x < kSide / 2 ? kRoomBit : 0);
            if ((x + y) % 3 == 0) Data.PathGrid(x, y) = 1 << 5;
        }
}

void BM_RegionMapText(benchmark::State& state) {
    InstallMap();
    for (auto _ : state) benchmark::DoNotOptimize(RegionMapText(kRoomBit, "ROOM"));
}
BENCHMARK(BM_RegionMapText);

void BM_PathMapText(benchmark::State& state) {
    InstallMap();
    for (auto _ : state) benchmark::DoNotOptimize(PathMapText(1));
}
BENCHMARK(BM_PathMapText);

void BM_ReadRegionMap(benchmark::State& state) {
    InstallMap();
    const std::string picture = RegionMapText(kRoomBit, "ROOM");
    for (auto _ : state) ReadRegionMap(kRoomBit, picture);
}
BENCHMARK(BM_ReadRegionMap);

}  // namespace
