// What one move of a shot costs in the projectile pass: an instant shot of range 10 marched
// in steps of 0.1 cell, and a flying shot's single step, on a level with `count` objects
// and 50 awake monsters, each tested at every step.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/data/table_ops.h"
#include "engine/platform/headless.h"
#include "engine/shell/shell_state.h"
#include "engine/start/engine_state.h"
#include "engine/world/projectile_flight.h"
#include "engine/world/world_state.h"

namespace {

using namespace vorrik;

void SetUpShots(int32_t objects, int32_t flags) {
    ResetEngineState();
    platform::UseHeadless();
    // An open 40 x 40 level whose monsters (awake) and shootable objects stand off the
    // shot's line, so that every step tests them all and none stops the shot.
    Data.LevelMap.Allocate(40, 40);
    Data.MapWidth = Data.MapHeight = 40;
    ResizeObjectTable(objects);
    Data.ObjectCount = objects;
    for (int32_t i = 1; i <= objects; ++i) {
        ObjectRecord& o = Data.ObjectTable[i];
        o.ObjectType = 5;
        o.Attributes = ObjectAttr::kCanBeShot;
        o.PositionX = static_cast<float>(1 + i % 37);
        o.PositionY = 10.5f + static_cast<float>(i % 20);
    }
    Data.MonsterTable.Resize(50);
    Data.MonsterCount = 50;
    for (int32_t m = 1; m <= 50; ++m) {
        MonsterRecord& r = Data.MonsterTable[m];
        r.HitPoints = 10;
        r.SoundBuffer1 = 999;
        r.PositionX = static_cast<float>(1 + m % 37);
        r.PositionY = 20.5f;
    }
    Data.WeaponCount = 1;
    Data.WeaponTable[1].Flags = flags;
    Data.WeaponTable[1].Range = 10;
    Data.WeaponTable[1].ProjectileSpeed = 1;
}

void Launch() {
    World.ProjectileX[1] = 2.5f;
    World.ProjectileY[1] = 2.5f;
    World.ProjectileWeapon[1] = 1;
    World.ProjectileReach[1] = World.ProjectileRangeLeft[1] = 10;
    World.ProjectileDue[1] = -1;
}

void BM_InstantShotMove(benchmark::State& state) {
    SetUpShots(static_cast<int32_t>(state.range(0)), 0);
    for (auto _ : state) {
        Launch();
        ProjectilesStep();
    }
}
BENCHMARK(BM_InstantShotMove)->Arg(100)->Arg(1000);

void BM_FlyingShotMove(benchmark::State& state) {
    SetUpShots(static_cast<int32_t>(state.range(0)), WeaponFlags::FlyingSilent);
    for (auto _ : state) {
        Launch();
        World.ProjectileReach[1] = Def.SightStep;
        ProjectilesStep();
    }
}
BENCHMARK(BM_FlyingShotMove)->Arg(100)->Arg(1000);

}  // namespace
