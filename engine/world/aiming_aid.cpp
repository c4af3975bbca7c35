/*
 * Measures how well the facing lines up with monsters or objects for the current weapon and plays
 * at most one cue or tone for it. AimingAidStep drains the scope's battery, resets the target
 * fields in World, then searches the monsters and, if none gave a cue, the objects. An AimPass
 * carries the weapon, the smallest angle and the cue flag through both searches. The proximity
 * tone comes last, because it needs the angle they leave and plays only when no cue was given.
 * Monster targets are recorded even with the scope off.
 */
#include "engine/world/aiming_aid.h"

#include <cmath>

#include "engine/audio/sound_handles.h"
#include "engine/audio/sound_play.h"
#include "engine/base/numbers.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/shell/shell.h"
#include "engine/world/geometry.h"
#include "engine/world/object_rows.h"
#include "engine/world/world_state.h"

namespace vorrik {

namespace {

constexpr double kRadiansPerDegree = 0.017453292519444445;
constexpr int kProjectileSlots = 20;

// One aiming pass: whether the scope is live, whether a cue or range tone was given, and
// the smallest angle between the facing and a target.
struct AimPass {
    bool scope = false;
    bool cueGiven = false;
    // 180 means that no angle was measured. Weapons with the FlyingObject flag leave it so, since
    // their searches return without storing one, and ProximityTone then stays at its base pitch.
    float nearestAngle = 180;
    const WeaponRecord* weapon = nullptr;
    bool Audible() const { return scope && Def.AimingAidOn != 0; }
};

void PlayOnTarget() {
    PlaySound(Def.AimingAidSounds[3], -300, -1, 0, 0, PlayRestart | PlayCategory2);
}

// A lobbed weapon aims by range as well as by angle: the on-target cue when the range
// setting matches the target, else a tone that falls the further the setting is off.
void LobbedCue(AimPass& pass, float d, bool forObject) {
    const WeaponRecord& w = *pass.weapon;
    // Automatic range takes over the target's own distance, so the error below is 0 and any
    // positive AimError gives the on-target cue.
    if (World.AutoRange != 0) {
        World.AimDistance = d;
        Data.NoHighScore = -1;
    }
    float off = std::fabs(World.AimDistance - d);
    if (off < w.AimError) {
        PlayOnTarget();
        return;
    }
    // The pitch falls evenly from 44100 to 11025 as the error grows to the whole span of settings.
    // With Range 20, start 5 and step 5 there are 3 steps, so an error of 5 gives 44100 - 33075 /
    // 3 = 33075.
    double steps = (w.Range - Def.AimDistanceStart) / Def.AimDistanceStep;
    double f = forObject ? 44100 - 33075 / steps * off / (Def.AimDistanceStep + 0.0001)
                         : 44100 - (off / Def.AimDistanceStep) * 33075 / steps;
    PlaySound(Def.AimingAidSounds[1], -300, RoundToInt32(f), 0, 0, PlayRestart | PlayCategory2);
}

// Measured to the object's edge, so it turns negative inside the object. Height counts only for
// objects flagged as 3D positioned.
float ObjectDistance(const ObjectRecord& o) {
    bool withHeight = (o.Attributes & ObjectAttr::k3DPositioned) != 0;
    return Distance3D(World.PlayerX, World.PlayerY, o.PositionX, o.PositionY,
                      withHeight ? World.PlayerZ : 0, withHeight ? o.PositionZ : 0) -
           o.Size;
}

float OffAxis(float x, float y) {
    return AngleDifference(World.DirectionFacing,
                           BearingDegrees(x - World.PlayerX, y - World.PlayerY));
}

// A flying shot homes when the angle is within what it can turn over the distance.
bool WithinHoming(const WeaponRecord& w, float d, float angle) {
    // The allowed angle shrinks with the distance: speed 20, range 10 and rate 3 allow 30 degrees
    // at distance 5, but only 6 at distance 1.
    return std::fabs(angle) < w.ProjectileSpeed / w.Range * d * w.HomingRate;
}

void AimAtMonster(AimPass& pass, int32_t i) {
    const WeaponRecord& w = *pass.weapon;
    const MonsterRecord& m = Data.MonsterTable[i];
    float d = Distance3D(World.PlayerX, World.PlayerY, m.PositionX, m.PositionY, World.PlayerZ,
                         m.PositionZ) -
              m.Size;
    // This comes before the range and sight tests, so the recorded monster may be out of range or
    // behind a wall.
    if (d < World.TargetDistance) {
        World.TargetDistance = d;
        World.TargetMonster = i;
        World.AimTarget = i;
    }
    if (Has(pass.weapon->Flags, WeaponFlags::FlyingObject)) {
        // A weapon that homes on a shot gets no cue from monsters. For the other flying shots only
        // range and angle count, not line of sight.
        if (Has(pass.weapon->Flags, WeaponFlags::HomesOnShot) || d > w.Range) return;
        if (WithinHoming(w, d, OffAxis(m.PositionX, m.PositionY)) && !pass.cueGiven &&
            pass.Audible()) {
            PlayOnTarget();
            pass.cueGiven = true;
        }
        return;
    }
    if (!(LineOfSight(World.PlayerX, World.PlayerY, World.PlayerZ, i, Def.SightStep, -1, 0, 0,
                      Def.Use3DDistances) > 0))
        return;
    float a = std::fabs(OffAxis(m.PositionX, m.PositionY));
    if (d > w.Range) return;
    bool lobbed = Has(pass.weapon->Flags, WeaponFlags::Lobbed);
    // For a lobbed weapon AimError is a distance, turned here into the angle it fills: 1 at
    // distance 10 is about 5.7 degrees. For other weapons it is already in degrees.
    double tolerance = lobbed ? std::atan(w.AimError / d) / kRadiansPerDegree : w.AimError;
    if (a < tolerance) {
        if (!pass.cueGiven && pass.Audible()) {
            if (lobbed) {
                LobbedCue(pass, d, false);
            } else {
                PlayOnTarget();
            }
            pass.cueGiven = true;
        }
        // A negative distance marks a target in the sights until the pass ends.
        if (-d < World.TargetDistance) World.TargetDistance = -d;
    }
    // Only monsters in range and in sight get this far, so a hidden one does not raise the tone.
    if (a < pass.nearestAngle) pass.nearestAngle = a;
}

// True when the object put the player on target and ends the object search.
bool AimAtObject(AimPass& pass, int32_t j) {
    const WeaponRecord& w = *pass.weapon;
    const ObjectRecord& o = Data.ObjectTable[j];
    if (o.ObjectType <= 0 || (o.Attributes & ObjectAttr::kNotDetectable) || IsCarried(o.Attributes))
        return false;
    float d = ObjectDistance(o);
    if (d > w.Range) return false;
    float bearing = BearingDegrees(o.PositionX - World.PlayerX, o.PositionY - World.PlayerY);
    if (LineOfSight(World.PlayerX, World.PlayerY, 0, 0, Def.SightStep, bearing, 0, d, false) < 0 ||
        o.ObjectType == ObjectKind::kDoor)
        return false;
    float a = std::fabs(AngleDifference(World.DirectionFacing, bearing));
    bool lobbed = Has(pass.weapon->Flags, WeaponFlags::Lobbed);
    // The added 0.01 keeps the divisor above zero when the player stands right at the object's
    // edge.
    double tolerance = lobbed ? std::atan(w.AimError / (d + 0.01)) / kRadiansPerDegree : w.AimError;
    // With no audible scope an object is not accepted, and the search moves on to the next row.
    if (a < tolerance && pass.Audible()) {
        if (lobbed) {
            LobbedCue(pass, d, true);
        } else {
            PlayOnTarget();
        }
        pass.cueGiven = true;
        return true;
    }
    if (a < pass.nearestAngle) pass.nearestAngle = a;
    return false;
}

void AimAtFlyingObjectTarget(AimPass& pass) {
    const WeaponRecord& w = *pass.weapon;
    int32_t j = World.FocusedObject;
    if (Has(pass.weapon->Flags, WeaponFlags::HomesOnShot)) {
        j = 0;
        // The lowest busy slot that has a carrier object wins when several shots are in the air.
        for (long s = 1; s <= kProjectileSlots && j == 0; ++s)
            if (World.ProjectileX[s] > 0 && World.ProjectileObject[s] > 0)
                j = World.ProjectileObject[s];
    }
    if (j == 0) return;
    const ObjectRecord& o = Data.ObjectTable[j];
    if (o.ObjectType <= 0 || IsCarried(o.Attributes)) return;
    float d = ObjectDistance(o);
    if (d > w.Range) return;
    if (WithinHoming(w, d, OffAxis(o.PositionX, o.PositionY)) && pass.Audible()) {
        PlayOnTarget();
        pass.cueGiven = true;
    }
}

// The tone's volume tells the target's distance, its pitch how far it lies off the facing.
void ProximityTone(AimPass& pass) {
    int32_t v = -2500;
    int32_t n = RoundToInt32(World.TargetDistance);
    // Rounded distance 1 gives 0, capped to -500; 2 gives -2000; from 3 on the floor of -2500
    // applies.
    if (n > 0) {
        v = -RoundToInt32(4000 - 4000.0 / n);
        if (v > -500) v = -500;
    }
    if (v < -2500) v = -2500;
    if (Def.AimingAidOn == 0) return;
    float a = pass.nearestAngle;
    if (a > 90) a = 90;
    // A target less than 90 degrees off replaces the distance volume with a fixed, louder one.
    if (a < 90) v = -300;
    int32_t h = PlaySound(Def.AimingAidSounds[2], v, -1, 0, 0, PlayRestart | PlayCategory1);
    // Read once, before the first SetFrequency, so that later shifts start from the sound's own
    // pitch.
    if (World.ProximityBaseFrequency == 0) World.ProximityBaseFrequency = GetFrequency(h);
    // Each degree closer adds 100: at 30 degrees off the tone is 6000 above its base.
    SetFrequency(h, RoundToInt32((90 - a) * 100.0 + World.ProximityBaseFrequency));
}

}  // namespace

void AimingAidStep() {
    AimPass pass;
    if ((World.BatteryCharge > 0 || Def.UnlimitedBatteries != 0) && World.ScopeOn) {
        if (Shell.Game.TrainingMode != -1) {
            World.BatteryCharge -= 1;
            // Unlimited batteries let the scope run at zero charge, so the count must be stopped
            // from going negative.
            if (World.BatteryCharge < 0) World.BatteryCharge = 0;
        }
        pass.scope = true;
    }
    // This start value is also a limit: a monster 100 or more away is not recorded as the target.
    World.TargetDistance = 100;
    World.AimTarget = 0;
    // If the lookup fails the weapon stays null and both searches are skipped.
    SkipOnError([&] { pass.weapon = &Data.WeaponTable[World.CurrentWeapon]; });
    if (pass.weapon) {
        if (Has(pass.weapon->Flags, WeaponFlags::HomesOnMonster)) {
            for (int32_t i = 1; i <= Data.MonsterCount; ++i) {
                // Errors are caught per monster, so one bad row does not end the search.
                SkipOnError([&] {
                    const MonsterRecord& m = Data.MonsterTable[i];
                    if (m.SoundBuffer1 > 0 && !(m.Attributes & MonsterAttr::kInvisible))
                        AimAtMonster(pass, i);
                });
            }
        }
        if (Has(pass.weapon->Flags, WeaponFlags::HomesOnFocusedObject) && !pass.cueGiven) {
            if (Has(pass.weapon->Flags, WeaponFlags::FlyingObject)) {
                SkipOnError([&] { AimAtFlyingObjectTarget(pass); });
            } else {
                for (int32_t j = 1; j <= Data.ObjectCount; ++j) {
                    if (Def.FocusedObjectOnly == -1 && j != World.FocusedObject) continue;
                    bool done = false;
                    SkipOnError([&] { done = AimAtObject(pass, j); });
                    if (done) break;
                }
            }
        }
    }
    if (pass.scope && !pass.cueGiven) SkipOnError([&] { ProximityTone(pass); });
    // Undoes the sign that AimAtMonster uses as its in-the-sights mark.
    if (World.TargetDistance < 0) World.TargetDistance = -World.TargetDistance;
}

}  // namespace vorrik
