#include "engine/world/projectile_flight.h"

#include <cmath>
#include <cstdint>

#include "engine/audio/audio_state.h"
#include "engine/audio/sound_handles.h"
#include "engine/audio/sound_play.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/data/world_tables.h"
#include "engine/shell/shell_state.h"
#include "engine/world/combat.h"
#include "engine/world/geometry.h"
#include "engine/world/shot_hits.h"
#include "engine/world/world_state.h"

namespace vorrik {

namespace {

constexpr float kDegreesToRadians = 0.017453292519444445f;

int32_t CarrierSound(const ObjectRecord& o) {
    return static_cast<int32_t>(o.Value2);
}

// The carrier row of the slot's shot, 0 when it has none or the row is gone.
int32_t CarrierOf(long slot) {
    int32_t carrier = World.ProjectileObject[slot];
    return carrier > 0 && Data.ObjectTable.Contains(carrier) ? carrier : 0;
}

// Where the carrier's target is; false when it homes on nothing (or on a row that is gone).
bool HomingPoint(int32_t target, float& x, float& y, float& z) {
    if (target > 0 && target < kPlayerTarget) {
        if (!Data.MonsterTable.Contains(target)) return false;
        const MonsterRecord& m = Data.MonsterTable[target];
        x = m.PositionX, y = m.PositionY, z = m.PositionZ;
        return true;
    }
    if (target >= kPlayerTarget) {
        x = World.PlayerX, y = World.PlayerY, z = World.PlayerZ;
        return true;
    }
    if (target < 0 && Data.ObjectTable.Contains(-static_cast<long>(target))) {
        const ObjectRecord& o = Data.ObjectTable[-static_cast<long>(target)];
        x = o.PositionX, y = o.PositionY, z = o.PositionZ;
        return true;
    }
    return false;
}

// Places the carrier's sound and turns the shot toward the carrier's target.
void SteerCarrier(long slot, int32_t carrier, const WeaponRecord& w) {
    const ObjectRecord& o = Data.ObjectTable[carrier];
    SetPosition(CarrierSound(o), o.PositionX, o.PositionY, o.PositionZ, 0);
    float tx = 0, ty = 0, tz = 0;
    if (!HomingPoint(o.MonsterNumber, tx, ty, tz)) return;
    float bearing = 0, pitch = 0;
    Bearing3D(tx - o.PositionX, ty - o.PositionY, tz - o.PositionZ, bearing, pitch);
    float turn = Def.HomingTimeStep * w.HomingRate;
    World.ProjectileHeading[slot] = TurnTowards(World.ProjectileHeading[slot], bearing, turn);
    if (Def.Use3DDistances)
        World.ProjectilePitch[slot] = TurnTowards(World.ProjectilePitch[slot], pitch, turn);
}

// Moves the carrier to the end of the move, giving its sound a velocity now and then.
void MoveCarrier(int32_t carrier, const WeaponRecord& w, const ShotMove& mv, float now) {
    ObjectRecord& o = Data.ObjectTable[carrier];
    if (Def.WeaponVelocity > 0 && o.Value2 > 0 && (w.Flags & WeaponFlags::DopplerSound) &&
        now > o.Value1 && w.ProjectileSpeed != 0 && w.Range != 0) {
        float factor = 0.5f / (w.ProjectileSpeed / (w.Range * 10));
        setVelocityM(CarrierSound(o), mv.x - o.PositionX, mv.y - o.PositionY, mv.z - o.PositionZ,
                     factor * Def.WeaponVelocity);
        o.Value1 = now + 0.5f;
    }
    o.PositionX = mv.x;
    o.PositionY = mv.y;
    o.PositionZ = mv.z;
}

// A shot beyond the map's edge has nothing left to hit.
bool InsideMap(float x, float y) {
    return x > 0 && x < Data.MapWidth && y > 0 && y < Data.MapHeight;
}

// Frees the slot and takes the shot's carrier, with its sound, out of the level.
void EndShot(long slot) {
    World.ProjectileX[slot] = 0;
    if (int32_t carrier = CarrierOf(slot); carrier > 0) {
        ObjectRecord& o = Data.ObjectTable[carrier];
        DeleteSound(CarrierSound(o));
        o.ObjectType = 0;
    }
}

void ClearHitMarks() {
    for (int32_t k = 1; k <= Data.ObjectCount && Data.ObjectTable.Contains(k); ++k)
        Data.ObjectTable[k].HitMark = 0;
    for (int32_t k = 1; k <= Data.MonsterCount && Data.MonsterTable.Contains(k); ++k)
        Data.MonsterTable[k].HitMark = 0;
}

// The steps of one move from the slot's point; answers how the move ended.
ShotOutcome MarchShot(long slot, const WeaponRecord& w, ShotMove& mv) {
    // A step that does not move forward would march for ever.
    if (!(Def.SightStep > 0)) return ShotOutcome::Go;
    bool lobbed = (w.Flags & WeaponFlags::Lobbed) != 0;
    bool fixedRadius =
        (w.Flags & (WeaponFlags::FlyingObject | WeaponFlags::ExplodesOnImpact)) != 0 || lobbed;
    const float step = Def.SightStep;
    // Steps are counted whole: a distance summed step by step stops growing once a step is
    // below its precision, and a long reach would never be covered.
    for (int64_t k = 1;; ++k) {
        const float d = static_cast<float>(static_cast<double>(k) * step);
        if (!(d <= World.ProjectileReach[slot])) break;
        mv.beforeX = mv.x, mv.beforeY = mv.y, mv.beforeZ = mv.z;
        MovePolar3D(mv.x, mv.y, mv.z, World.ProjectileHeading[slot], World.ProjectilePitch[slot],
                    step);
        if (!InsideMap(mv.x, mv.y)) return ShotOutcome::Stop;
        mv.covered = d;
        mv.hitRadius = fixedRadius ? w.ZeroedValue
                                   : d * std::tan(w.AimError * kDegreesToRadians) + w.ZeroedValue;
        ShotOutcome out = ShotHitTests(mv, ShotTest::Walls);
        if (out != ShotOutcome::Go) return out;
        if (lobbed) continue;
        out = ShotHitTests(mv, ShotTest::Bodies);
        if (out != ShotOutcome::Go) return out;
    }
    return ShotOutcome::Go;
}

void MoveShot(long slot, float now) {
    int32_t carrier = CarrierOf(slot);
    if (carrier > 0 && Data.ObjectTable[carrier].ObjectType == 0) {
        World.ProjectileX[slot] = 0;
        DeleteSound(CarrierSound(Data.ObjectTable[carrier]));
        return;
    }
    // A slot whose shot is off the map would be neither moved nor taken again.
    if (!InsideMap(World.ProjectileX[slot], World.ProjectileY[slot])) {
        EndShot(slot);
        return;
    }
    if (!(now > World.ProjectileDue[slot])) return;
    int32_t weapon = World.ProjectileWeapon[slot];
    // A shot of a weapon that does not exist cannot move; it ends.
    if (!Data.WeaponTable.Contains(weapon)) {
        World.ProjectileX[slot] = 0;
        return;
    }
    const WeaponRecord w = Data.WeaponTable[weapon];
    ShotMove mv;
    mv.slot = static_cast<int32_t>(slot);
    mv.weapon = weapon;
    mv.x = World.ProjectileX[slot], mv.y = World.ProjectileY[slot], mv.z = World.ProjectileZ[slot];
    mv.beforeX = mv.x, mv.beforeY = mv.y, mv.beforeZ = mv.z;
    mv.hitSound = w.Sound2;
    World.ShotWeapon = weapon;
    if (carrier > 0) SteerCarrier(slot, carrier, w);
    bool flying = IsFlyingShot(w);
    bool explosive = (w.Flags & (WeaponFlags::ExplodesOnImpact | WeaponFlags::Lobbed)) != 0;
    if (flying) {
        if (w.Range != 0 && Def.SightStep != 0)
            World.ProjectileDue[slot] = now + w.ProjectileSpeed / (w.Range / Def.SightStep);
        World.ProjectileRangeLeft[slot] -= Def.SightStep;
        World.ProjectileReach[slot] = Def.SightStep;
        if (World.ProjectileRangeLeft[slot] < 0) {
            EndShot(slot);
            if (explosive) ShotHitTests(mv, ShotTest::Blast);
            return;
        }
    }
    ClearHitMarks();
    mv.playerHit = false;
    const LevelLoadWatch watch;
    ShotOutcome out = MarchShot(slot, w, mv);
    // A hit's chain that loaded another level ended every shot, this one with its carrier.
    if (watch.LevelLoaded()) return;
    if (out == ShotOutcome::Go) {
        if (flying) {
            World.ProjectileX[slot] = mv.x;
            World.ProjectileY[slot] = mv.y;
            World.ProjectileZ[slot] = mv.z;
            carrier = CarrierOf(slot);
            if ((w.Flags & WeaponFlags::FlyingObject) && carrier > 0)
                MoveCarrier(carrier, w, mv, now);
            return;
        }
        out = ShotOutcome::Blast;
    }
    if (out == ShotOutcome::Blast && explosive) {
        World.ProjectileX[slot] = 0;
        ShotHitTests(mv, ShotTest::Blast);
        return;
    }
    // Stopped: the shot is over. A flying shot kept at the point it moved from would hit the
    // same target again at every move.
    EndShot(slot);
    if (flying || mv.hit) return;
    Audio.SoundX = mv.beforeX;
    Audio.SoundY = mv.beforeY;
    Audio.SoundZ = mv.beforeZ;
    PlaySound(w.Sound3, 0, -1, 0, 0, Play3D);
}

}  // namespace

void ProjectilesStep() {
    float now = Shell.Time.GameClock;
    for (long s = 1; s <= World.ProjectileX.UpperBound(); ++s)
        if (World.ProjectileX[s] != 0) MoveShot(s, now);
    World.ShotWeapon = 0;
}

}  // namespace vorrik
