#include "engine/world/timed_charges.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/audio/sound_play.h"
#include "engine/audio/sound_spec.h"
#include "engine/base/numbers.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/shell/shell.h"
#include "engine/world/blasts.h"
#include "engine/world/geometry.h"
#include "engine/world/world_state.h"

namespace vorrik {

namespace {

// Fuse bits in a charge's first value.
constexpr int32_t kProximityFuse = 1;
constexpr int32_t kCreatureBlastOnly = 2;
// How much quieter the bang's echo is when a wall stands between the charge and the player.
constexpr int32_t kOccludedBlastVolume = -2500;

ObjectRecord& Charge(int32_t o) {
    return Data.ObjectTable[o];
}

int32_t FuseBits(int32_t o) {
    return RoundToInt32(Int(Charge(o).Value1));
}

// From the charge to a point: with heights for a charge placed in 3-D, else in the plane.
float DistanceFromCharge(int32_t o, float x, float y, float z) {
    const ObjectRecord& c = Charge(o);
    const double dx = x - c.PositionX, dy = y - c.PositionY;
    const double dz = (c.Attributes & ObjectAttr::k3DPositioned) ? z - c.PositionZ : 0;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz));
}

// A proximity fuse waits for a live monster or the player to come near.
bool GoesOff(int32_t o) {
    if (!(FuseBits(o) & kProximityFuse)) return true;
    const float near = Def.ProximityFuseDistance;
    for (int32_t m = 1; m <= Data.MonsterCount && Data.MonsterTable.Contains(m); ++m) {
        const MonsterRecord& r = Data.MonsterTable[m];
        if (r.HitPoints > 0 &&
            DistanceFromCharge(o, r.PositionX, r.PositionY, r.PositionZ) - r.Size < near)
            return true;
    }
    return DistanceFromCharge(o, World.PlayerX, World.PlayerY, World.PlayerZ) - Charge(o).Size <
           near;
}

void Explode(long slot, int32_t o) {
    SkipOnError([&] {
        const ObjectRecord& c = Charge(o);
        const float px = World.PlayerX, py = World.PlayerY;
        const float d = Distance3D(px, py, c.PositionX, c.PositionY, 0, 0) - c.Size;
        const float bearing = BearingDegrees(c.PositionX - px, c.PositionY - py);
        World.LastSoundVolume = LineOfSight(px, py, 0, 0, Def.SightStep, bearing, 0, d, false) >= 0
                                    ? 0
                                    : kOccludedBlastVolume;
    });
    SkipOnError([] { PlaySound(Def.TimedBlastSound, 0, -1, 0, 0, 0); });
    const bool creaturesOnly = (FuseBits(o) & kCreatureBlastOnly) != 0;
    const std::string& echo = creaturesOnly ? Def.CreatureBlastSound : Def.ObjectDestroyedSound;
    SkipOnError([&] { PlaySoundSpec(echo + " 3D", World.LastSoundVolume, -1, 0, 0, false, o); });
    const float x = Charge(o).PositionX, y = Charge(o).PositionY, z = Charge(o).PositionZ;
    // The spent charge lingers as a sound object until its own sound has played out.
    Charge(o).ObjectType = ObjectKind::kSoundObject;
    // A chain of the blast that loads another level leaves the charge, its slot and the
    // walls to that level.
    const LevelLoadWatch watch;
    SkipOnError([&] { BlastCreatures(Def.TimedBlastRadius, x, y, z, Def.TimedBlastDamage); });
    if (watch.LevelLoaded()) return;
    if (!creaturesOnly) {
        SkipOnError([&] { BlastObjects(Def.TimedBlastRadius, x, y, z); });
        if (watch.LevelLoaded()) return;
        SkipOnError([&] { BlastWallCells(Def.TimedBlastRadius, x, y, kWallBit); });
    }
    Charge(o).NameWave.clear();
    Charge(o).Attributes = ObjectAttr::kNotDetectable;
    World.TimedObject[slot] = 0;
}

// A timed explosive speaks each new whole second left; other charges count silently.
void CountDown(long slot, int32_t o) {
    const int32_t left = RoundToInt32(Int(World.TimedObjectTime[slot] - Shell.Time.GameClock));
    if (left == World.TimedObjectSecondsLeft[slot]) return;
    if (left > 0 && Charge(o).ObjectType == ObjectKind::kTimedExplosive)
        SkipOnError([&] {
            PlaySound(Def.NumberSoundFolder + NumToStr(left) + ".wav", Def.MonsterVolume, -1, 0, 0,
                      0);
        });
    World.TimedObjectSecondsLeft[slot] = left;
}

void ServeSlot(long slot) {
    const int32_t o = World.TimedObject[slot];
    if (o <= 0) return;
    // A slot naming no object of the table holds no charge any more.
    if (o > Data.ObjectCount || !Data.ObjectTable.Contains(o)) {
        World.TimedObject[slot] = 0;
        return;
    }
    if (Shell.Time.GameClock > World.TimedObjectTime[slot]) {
        if (GoesOff(o)) Explode(slot, o);
    } else {
        CountDown(slot, o);
    }
}

}  // namespace

void TimedObjectsStep() {
    // The slots a loaded level brought wait for the next pass, as the event timers do.
    const LevelLoadWatch watch;
    for (long slot = 1; slot <= World.TimedObject.UpperBound() && !watch.LevelLoaded(); ++slot)
        SkipOnError([&] { ServeSlot(slot); });
}

}  // namespace vorrik
