// What the random placement of a level costs: a 64 x 64 level of rooms and passages, 500
// objects and `count` monsters, all placed by chance, with a few blockers wider than a cell.
// The map is crowded enough at 4,000 monsters that many tries fail.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/base/random.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/platform/headless.h"
#include "engine/start/engine_state.h"
#include "engine/world/map_cells.h"
#include "engine/world/random_placement.h"

namespace {

using namespace vorrik;

constexpr long kSide = 64;
constexpr int32_t kObjects = 500;

// The reset comes first because the tables are global and the library may call a benchmark
// function several times, with either monster count.
std::vector<ObjectToPlace> SetUpLevel(int32_t monsters) {
    ResetEngineState();
    platform::UseHeadless();
    Data.MapWidth = Data.MapHeight = kSide;
    Data.LevelMap.Allocate(kSide, kSide);
    Data.PathGrid.Allocate(kSide, kSide);
    for (long c = 1; c <= kSide; ++c)
        for (long r = 1; r <= kSide; ++r) {
            bool ring = c == 1 || r == 1 || c == kSide || r == kSide;
            // The outer ring is solid. Inside it, every eighth column is a wall with a gap where r
            // % 4 is 2, so cell (8, 6) is open and (8, 7) is wall.
            bool wall = ring || (c % 8 == 0 && r % 4 != 2);
            // Rows repeat in eights: remainders 0 to 4 are room, 5 to 7 passage. Row 12 is room,
            // row 13 passage.
            Data.LevelMap(c, r) = wall ? kWallBit : (r % 8 < 5 ? kRoomBit : 0);
        }
    Data.MonsterCount = monsters;
    Data.MonsterTable.Resize(monsters);
    for (int32_t m = 1; m <= monsters; ++m) {
        MonsterRecord& r = Data.MonsterTable[m];
        r.HitPoints = 10;
        // Rows 97, 194 and so on are the wide ones: 10 of 1,000 monsters, 41 of 4,000.
        r.Size = m % 97 == 0 ? 2.5f : 0.3f;
        r.Attributes =
            m % 3 ? MonsterAttr::kRandomlyPlacedInRoom
                  : MonsterAttr::kRandomlyPlacedInRoom | MonsterAttr::kRandomlyPlacedInPassage;
    }
    Data.ObjectCount = kObjects;
    Data.ObjectTable.Resize(kObjects);
    std::vector<ObjectToPlace> objects;
    for (int32_t o = 1; o <= kObjects; ++o) {
        ObjectRecord& r = Data.ObjectTable[o];
        r.ObjectType = 5;
        // Ten of the 500 objects are wide. Multiples of 50 are even, so the next statement marks
        // all ten for passages.
        r.Size = o % 50 == 0 ? 1.5f : 0.2f;
        r.Attributes = ObjectAttr::kCanObstruct | (o % 2 ? ObjectAttr::kRandomlyPlacedInRoom
                                                         : ObjectAttr::kRandomlyPlacedInPassage);
        objects.push_back({o, o});
    }
    return objects;
}

void BM_PlaceAtRandom(benchmark::State& state) {
    const auto monsters = static_cast<int32_t>(state.range(0));
    const std::vector<ObjectToPlace> objects = SetUpLevel(monsters);
    for (auto _ : state) {
        // Reseeding inside the loop starts each pass at the same point of the random sequence,
        // which keeps the passes comparable.
        SeedRandom(7);
        PlaceObjectsAtRandom(objects, kSide, kSide);
        PlaceMonstersAtRandom(kSide, kSide);
        benchmark::DoNotOptimize(Data.MonsterTable[monsters].PositionX);
    }
}
BENCHMARK(BM_PlaceAtRandom)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

}  // namespace
