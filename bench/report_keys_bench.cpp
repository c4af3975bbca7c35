// What a press of the orientation keys costs: the list of heard objects over a level of
// 1000 objects (a line of sight to each one in hearing range) and the look-ahead of nine
// cells, and the status report over 1000 carried objects of 20 names, on the headless backend.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "engine/audio/sound_queue.h"
#include "engine/audio/sound_system.h"
#include "engine/base/random.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/input/activities.h"
#include "engine/input/key_dispatch.h"
#include "engine/platform/files.h"
#include "engine/platform/headless.h"
#include "engine/shell/shell_state.h"
#include "engine/start/engine_state.h"
#include "engine/world/map_cells.h"
#include "engine/world/world_state.h"

namespace {

using namespace vorrik;

constexpr long kSide = 64;
constexpr int32_t kObjects = 1000;

// A tenth of a second of quiet mono 16-bit sound at 8000 Hz.
std::string SilentWave() {
    auto u32 = [](uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t bytes = 1600;
    return "RIFF" + u32(36 + bytes) + "WAVEfmt " + u32(16) + u16(1) + u16(1) + u32(8000) +
           u32(16000) + u16(2) + u16(16) + "data" + u32(bytes) + std::string(bytes, '\0');
}

// Rooms of five by five cells joined by corridors, objects strewn over the open cells.
void SetUpLevel(int32_t carriedEvery) {
    ResetEngineState();
    platform::UseHeadless();
    SeedRandom(1);
    Shell.Folders.GameFolder = MakePrivateTempFolder();
    Shell.Folders.UserFolder = Shell.Folders.GameFolder;
    DSInit();
    Data.MapWidth = Data.MapHeight = kSide;
    Data.LevelMap.Allocate(kSide, kSide);
    Data.PathGrid.Allocate(kSide, kSide);
    for (long c = 1; c <= kSide; ++c) {
        for (long r = 1; r <= kSide; ++r) {
            bool corridor = (c % 6 == 3) || (r % 6 == 3);
            bool wall = (c % 6 == 0 || r % 6 == 0 || c == 1 || r == 1) && !corridor;
            Data.LevelMap(c, r) = wall ? kWallBit : (corridor ? 0 : kRoomBit);
        }
    }
    for (const char* name : {"obj.wav", "n1.wav", "n50.wav", "n100.wav", "beep.wav"})
        WriteFileBytes(Shell.Folders.GameFolder + name, SilentWave());
    for (int k = 0; k < 20; ++k)
        WriteFileBytes(Shell.Folders.GameFolder + "obj" + std::to_string(k) + ".wav", SilentWave());
    Def.MenuBeepSound = "beep.wav";
    Def.HearingRange = 4;
    Def.CellSize = 1;
    Def.NumberSoundFolder = "n";
    Data.DescriptiveOption = 1;
    Data.ObjectTable.Resize(kObjects);
    Data.ObjectCount = kObjects;
    for (int32_t i = 1; i <= kObjects; ++i) {
        ObjectRecord& o = Data.ObjectTable[i];
        o.ObjectType = 3;
        o.NameWave = "obj.wav";
        o.PositionX = static_cast<float>(1 + Rnd() * (kSide - 2));
        o.PositionY = static_cast<float>(1 + Rnd() * (kSide - 2));
        if (carriedEvery > 0 && i % carriedEvery == 0) {
            o.Attributes = ObjectAttr::kInInventory;
            o.NameWave = "obj" + std::to_string(i % 20) + ".wav";
        }
    }
    World.PlayerX = 2.5f;
    World.PlayerY = 2.5f;
    World.HitPoints = World.MaxHitPoints = 10;
    Shell.Game.GamePlayOn = true;
}

void Press(int activity) {
    int key = activity, shift = kShiftActivity;
    Form_KeyDown(key, shift);
    StopSoundQ();
}

// Walks the player round the rooms so that each press hears other objects.
void MovePlayer() {
    World.PlayerX += 6;
    if (World.PlayerX > kSide - 2) {
        World.PlayerX = 2.5f;
        World.PlayerY = World.PlayerY > kSide - 8 ? 2.5f : World.PlayerY + 6;
    }
}

void BM_ListHeardObjects(benchmark::State& state) {
    SetUpLevel(0);
    for (auto _ : state) {
        MovePlayer();
        Press(kActivityListHeardObjects);
    }
    RemovePrivateTempFolder();
}
BENCHMARK(BM_ListHeardObjects);

void BM_LookAhead(benchmark::State& state) {
    SetUpLevel(0);
    World.DirectionFacing = 90;
    for (auto _ : state) {
        MovePlayer();
        Press(kActivityLookAhead);
    }
    RemovePrivateTempFolder();
}
BENCHMARK(BM_LookAhead);

void BM_StatusReportOverCarriedObjects(benchmark::State& state) {
    SetUpLevel(1);
    for (auto _ : state) Press(kActivityStatusReport);
    RemovePrivateTempFolder();
}
BENCHMARK(BM_StatusReportOverCarriedObjects);

}  // namespace
