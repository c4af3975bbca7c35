// What the objects pass and the aiming aid cost per run on a level full of objects: the
// sweep with its line-of-sight marches, the locator and the looping object sounds, on the
// headless backend.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "engine/audio/sound_system.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/data/table_ops.h"
#include "engine/platform/files.h"
#include "engine/platform/headless.h"
#include "engine/shell/shell_state.h"
#include "engine/start/engine_state.h"
#include "engine/world/aiming_aid.h"
#include "engine/world/map_cells.h"
#include "engine/world/objects.h"
#include "engine/world/world_state.h"

namespace {

using namespace vorrik;

std::string QuietWave() {
    auto u32 = [](uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
    // One second of sound: 8000 samples of 2 bytes. The 36 added to it in the RIFF size counts the
    // header bytes after that size field: 4 for WAVE, 24 for the format chunk and 8 for the data
    // chunk's head. The helpers copy bytes in the machine's own order, which suits WAV on
    // little-endian hosts.
    const uint32_t bytes = 16000;
    return "RIFF" + u32(36 + bytes) + "WAVEfmt " + u32(16) + u16(1) + u16(1) + u32(8000) +
           u32(16000) + u16(2) + u16(16) + "data" + u32(bytes) + std::string(bytes, '\0');
}

// A 64 x 64 level with walls every eighth column, `count` objects spread over it (one in
// ten humming), and 50 awake monsters.
void SetUpLevel(int32_t count) {
    ResetEngineState();
    platform::UseHeadless();
    Shell.Folders.GameFolder = MakePrivateTempFolder();
    Shell.Folders.UserFolder = Shell.Folders.GameFolder;
    DSInit();
    WriteFileBytes(Shell.Folders.GameFolder + "hum.wav", QuietWave());
    const long n = 64;
    Data.MapWidth = Data.MapHeight = n;
    Data.LevelMap.Allocate(n, n);
    Data.PathGrid.Allocate(n, n);
    // The inner walls stand in columns 8, 16 and so on to 56, with a gap at every fifth row.
    for (long c = 1; c <= n; ++c)
        for (long r = 1; r <= n; ++r)
            if (c == 1 || r == 1 || c == n || r == n || (c % 8 == 0 && r % 5 != 0))
                Data.LevelMap(c, r) = kWallBit;
    ResizeObjectTable(count);
    Data.ObjectCount = count;
    for (int32_t i = 1; i <= count; ++i) {
        ObjectRecord& o = Data.ObjectTable[i];
        o.ObjectType = 3;
        // Both products repeat every 62 objects, so objects 1 and 63 share the spot 8.5, 14.5.
        // Coordinates run from 1.5 to 62.5, inside the ring.
        o.PositionX = 1.5f + static_cast<float>((i * 7) % 62);
        o.PositionY = 1.5f + static_cast<float>((i * 13) % 62);
        // With 100 objects ten of them hum, with 1000 a hundred; the wave and the attribute are
        // set together.
        if (i % 10 == 0) {
            o.SoundWave = "hum.wav";
            o.Attributes = ObjectAttr::kSoundSignature;
        }
    }
    ResizeMonsterTable(50);
    Data.MonsterCount = 50;
    for (int32_t m = 1; m <= 50; ++m) {
        MonsterRecord& r = Data.MonsterTable[m];
        r.HitPoints = 10;
        // A nonzero value marks the monster as awake; no sound was started to get it.
        r.SoundBuffer1 = 1;
        r.PositionX = 1.5f + static_cast<float>((m * 11) % 62);
        r.PositionY = 1.5f + static_cast<float>((m * 5) % 62);
    }
    Data.WeaponTable[1].Flags = WeaponFlags::HomesOnMonster | WeaponFlags::HomesOnFocusedObject;
    Data.WeaponTable[1].Range = 30;
    Data.WeaponTable[1].AimError = 2;
    World.CurrentWeapon = 1;
    World.ScopeOn = true;
    World.BatteryCharge = 1000000;
    Def.AimingAidOn = 1;
    Def.HearingRange = 10;
    Def.NearValue = 0.3f;
    Def.LocatorArrivalOn = 1;
    World.ObjectLocatorOn = -1;
    // Copied from Def, so it has to follow the engine reset above.
    World.AudibleObjectScale = Def.MaxAudibleObjectScale;
    World.PlayerX = 30.5f;
    World.PlayerY = 30.5f;
}

void BM_ObjectsPass(benchmark::State& state) {
    SetUpLevel(static_cast<int32_t>(state.range(0)));
    for (auto _ : state) UpdateObjects();
    // Reports objects per second, which lets the runs with 100 and 1000 objects be compared per
    // object.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    RemovePrivateTempFolder();
}
BENCHMARK(BM_ObjectsPass)->Arg(100)->Arg(1000);

void BM_AimingPass(benchmark::State& state) {
    // The object count is fixed here, so this benchmark takes no argument.
    SetUpLevel(1000);
    for (auto _ : state) AimingAidStep();
    RemovePrivateTempFolder();
}
BENCHMARK(BM_AimingPass);

}  // namespace
