/*
 * Takes one attack tick for the monsters in row order: readiness, target, free projectile slot,
 * ammunition, launch, aim error, sound. A shot is a slot shared by the World.Projectile arrays,
 * which LaunchMonsterShot fills and a missed roll then bends. Triggers run in the middle of this
 * and may load another level or remove rows, so the code checks a LevelLoadWatch and looks rows up
 * again before it goes on. AimErrorRule and ApplyAimError work only on their arguments and draw no
 * random numbers themselves.
 */
#include "engine/world/monster_attacks.h"

#include <cmath>
#include <cstdint>

#include "engine/audio/audio_state.h"
#include "engine/audio/sound_handles.h"
#include "engine/audio/sound_play.h"
#include "engine/base/random.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/data/world_tables.h"
#include "engine/input/input_state.h"
#include "engine/shell/shell_state.h"
#include "engine/shell/upcalls.h"
#include "engine/world/combat.h"
#include "engine/world/geometry.h"
#include "engine/world/monsters.h"
#include "engine/world/world_state.h"

namespace vorrik {

namespace {

// Where and whom a monster shoots at, and how far off it is.
struct Target {
    int32_t id = 0;  // a monster row, kPlayerTarget for the player, 0 none
    float x = 0, y = 0, z = 0;
    // Counted from the shooter's edge, and to the target's edge for a monster but to the centre
    // for the player; it is negative when the two overlap.
    float distance = 0;
};

bool IsAlly(const MonsterRecord& m) {
    return (m.Attributes & MonsterAttr::kActsAsAlly) != 0;
}

// A monster whose loop is not running has not noticed the player and attacks only on a level with
// an ally. The Contains test must pass before MonsterAttack reads the weapon's row.
bool ReadyToAttack(const MonsterRecord& m, float now) {
    constexpr int32_t kNeverAttacks = MonsterAttr::kDefensiveOnly | MonsterAttr::kTotallyPassive;
    return (m.SoundBuffer1 > 0 || Shell.Turn.AllyOnLevel) && now > m.NextAttackTime &&
           m.Weapon > 0 && Data.WeaponTable.Contains(m.Weapon) && m.HitPoints > 0 &&
           m.AmmoCount > 0 && !(m.Attributes & kNeverAttacks);
}

// The first living monster of the other side within the arc, the detection distance and
// the weapon's range, with no wall between.
Target FindMonsterTarget(int32_t i, const WeaponRecord& w) {
    const MonsterRecord& me = Data.MonsterTable[i];
    for (int32_t j = 1; j <= Data.MonsterCount && Data.MonsterTable.Contains(j); ++j) {
        const MonsterRecord& them = Data.MonsterTable[j];
        if (j == i || them.HitPoints <= 0 || IsAlly(me) == IsAlly(them)) continue;
        float bearing = 0, pitch = 0;
        Bearing3D(them.PositionX - me.PositionX, them.PositionY - me.PositionY,
                  them.PositionZ - me.PositionZ, bearing, pitch);
        // The arc is a half angle on either side of the facing: 30 covers 60 degrees in all. The
        // pitch plays no part, so height alone never puts a target outside it.
        if (std::fabs(AngleDifference(bearing, me.Direction)) > w.FiringArc) continue;
        float d = Distance3D(me.PositionX, me.PositionY, them.PositionX, them.PositionY,
                             me.PositionZ, them.PositionZ) -
                  me.Size - them.Size;
        if (!(d < me.DetectDistance && d < w.Range)) continue;
        if (LineOfSight(them.PositionX, them.PositionY, them.PositionZ, i, Def.SightStep, -1, 0, 0,
                        Def.Use3DDistances) < 0)
            continue;
        // Row order decides, not nearness: with row 3 at distance 8 and row 5 at distance 2, both
        // in reach, row 3 is shot at.
        return {j, them.PositionX, them.PositionY, them.PositionZ, d};
    }
    return {};
}

// Applies the same tests as FindMonsterTarget to the player, with a flat bearing and one more
// condition: an invisible player is no target.
Target FindPlayerTarget(int32_t i, const WeaponRecord& w) {
    const MonsterRecord& me = Data.MonsterTable[i];
    float bearing = BearingDegrees(World.PlayerX - me.PositionX, World.PlayerY - me.PositionY);
    if (std::fabs(AngleDifference(bearing, me.Direction)) > w.FiringArc) return {};
    float d = Distance3D(World.PlayerX, World.PlayerY, me.PositionX, me.PositionY, World.PlayerZ,
                         me.PositionZ) -
              me.Size;
    if (!(d < me.DetectDistance && Input.Invisibility == 0 && d < w.Range)) return {};
    if (LineOfSight(World.PlayerX, World.PlayerY, World.PlayerZ, i, Def.SightStep, -1, 0, 0,
                    Def.Use3DDistances) < 0)
        return {};
    return {kPlayerTarget, World.PlayerX, World.PlayerY, World.PlayerZ, d};
}

// The monster's next attack time and its ammunition, with the no-ammunition trigger.
void SpendMonsterShot(int32_t i, const WeaponRecord& w, float now) {
    MonsterRecord& m = Data.MonsterTable[i];
    // The wait is a random share of twice HitFrequency, but not below the weapon's interval. With
    // HitFrequency 3 and FireInterval 1, a draw of 0.5 waits 3 and a draw of 0.1 gives 0.6, raised
    // to 1.
    m.NextAttackTime =
        now + MaxSingle(static_cast<float>(2 * m.HitFrequency * Rnd()), w.FireInterval);
    m.AmmoCount -= 1;
    // ReadyToAttack demands ammunition above zero, so the event runs on the shot that empties the
    // stock and not again until the monster is resupplied.
    if (m.AmmoCount != 0 || !(m.Attributes & MonsterAttr::kTriggerOnNoAmmo)) return;
    RunMonsterEvent(i, MonsterAttr::kTriggerOnNoAmmo);
}

// The shot leaves from the monster's edge toward the target and flies as its weapon does.
void LaunchMonsterShot(int32_t slot, int32_t i, int32_t weapon, const Target& t, float now) {
    const WeaponRecord& w = Data.WeaponTable[weapon];
    const MonsterRecord& m = Data.MonsterTable[i];
    float x = m.PositionX, y = m.PositionY, z = m.PositionZ;
    float heading = 0, pitch = 0;
    Bearing3D(t.x - x, t.y - y, t.z - z, heading, pitch);
    // Moves the start from the monster's centre to its edge; the heading and pitch were taken from
    // the centre and stay as they are.
    MovePolar3D(x, y, z, heading, pitch, m.Size);
    World.ProjectileX[slot] = x;
    World.ProjectileY[slot] = y;
    World.ProjectileZ[slot] = z;
    World.ProjectileHeading[slot] = heading;
    World.ProjectilePitch[slot] = pitch;
    World.ProjectileWeapon[slot] = weapon;
    bool lobbed = (w.Flags & WeaponFlags::Lobbed) != 0;
    World.ProjectileDue[slot] = now;
    // For a lobbed shot ProjectileSpeed is the time over the full range: with Range 20, speed 2
    // and a target at 5 it lands 0.5 after now. A zero range would divide by zero, so such a shot
    // is due at once.
    if (lobbed) {
        if (w.Range != 0)
            World.ProjectileDue[slot] = now + t.distance / w.Range * w.ProjectileSpeed;
        World.ProjectileReach[slot] = t.distance;
    } else {
        World.ProjectileDue[slot] = now + w.ProjectileSpeed / 2;
        World.ProjectileReach[slot] = w.Range;
    }
    World.ProjectileOwner[slot] = i;
    // Having fired once, the monster detects across the whole map: 30 by 40 cells give 50. From
    // then on the weapon's range is the tighter limit in most target searches.
    Data.MonsterTable[i].DetectDistance =
        std::sqrt(Data.MapWidth * Data.MapWidth + Data.MapHeight * Data.MapHeight);
    World.ProjectileObject[slot] = 0;
    // Must follow the branches above, as it replaces their due time and reach. A flying shot
    // advances by SightStep at a time, and ProjectileRangeLeft holds the distance it still has to
    // go.
    if (IsFlyingShot(w)) {
        World.ProjectileDue[slot] = now;
        World.ProjectileReach[slot] = Def.SightStep;
        World.ProjectileRangeLeft[slot] = lobbed ? t.distance : w.Range;
    }
}

// The shot's sound: a carrier object that flies with it, or the fire sound at the monster;
// and the weapon's fire trigger.
void SoundMonsterShot(int32_t slot, int32_t i, int32_t weapon, int32_t targetId) {
    const WeaponRecord w = Data.WeaponTable[weapon];
    int32_t fireTrigger = Data.WeaponFireTrigger[weapon];
    if (w.Flags & WeaponFlags::FlyingObject) {
        int32_t carrier = CreateShotCarrier(w, World.ProjectileX[slot], World.ProjectileY[slot],
                                            World.ProjectileZ[slot]);
        // The carrier was made in the old level; a chain that loaded another ended the shot.
        const LevelLoadWatch watch;
        if (fireTrigger > 0) Up.RunTrigger(fireTrigger, kSourceMonster, i, 0);
        // The trigger may also have removed the carrier without loading a level, hence the
        // Contains test before the row is touched.
        if (watch.LevelLoaded() || carrier <= 0 || !Data.ObjectTable.Contains(carrier)) return;
        ObjectRecord& o = Data.ObjectTable[carrier];
        o.Attributes |= ObjectAttr::kCanBeShot;
        World.ProjectileObject[slot] = carrier;
        // On a carrier this field names the target, which may be kPlayerTarget; the shooter is
        // kept in ProjectileOwner.
        o.MonsterNumber = targetId;
        return;
    }
    if (!w.FireSound.empty()) {
        const MonsterRecord& m = Data.MonsterTable[i];
        // PlaySound takes no position as an argument; it has to be placed in Audio beforehand.
        Audio.SoundX = m.PositionX;
        Audio.SoundY = m.PositionY;
        Audio.SoundZ = m.PositionZ;
        bool cone = (w.Flags & WeaponFlags::FireSoundCone) != 0;
        int32_t flags = Play3D | PlayCategory1 | PlayRestart | (cone ? PlayCone : 0);
        int32_t handle = PlaySound(w.FireSound + "/2", 0, -1, 0, 0, flags);
        if (cone) SoundConeOrientation(handle, m.Direction);
    }
    // Runs last because the chain may load another level, after which row i and the slot would no
    // longer belong to this shot.
    if (fireTrigger > 0) Up.RunTrigger(fireTrigger, kSourceMonster, i, 0);
}

void MonsterAttack(int32_t i, float now) {
    if (!ReadyToAttack(Data.MonsterTable[i], now)) return;
    int32_t weapon = Data.MonsterTable[i].Weapon;
    // A copy, so the aim error below still uses the weapon as it was before the no-ammunition
    // chain ran.
    const WeaponRecord w = Data.WeaponTable[weapon];
    Target t;
    if (Shell.Turn.AllyOnLevel) t = FindMonsterTarget(i, w);
    // Monsters of the other side come before the player, and an ally never gets the player as its
    // target.
    if (t.id == 0 && !IsAlly(Data.MonsterTable[i])) t = FindPlayerTarget(i, w);
    if (t.id == 0) return;
    // Looked for before anything is spent: with no free slot the monster keeps its ammunition and
    // attack time and can try again on the next step.
    int32_t slot = FreeProjectileSlot();
    if (slot == 0) return;
    // The no-ammunition chain may load another level: the attack was the old level's.
    const LevelLoadWatch watch;
    SpendMonsterShot(i, w, now);
    if (watch.LevelLoaded() || !Data.MonsterTable.Contains(i)) return;
    LaunchMonsterShot(slot, i, weapon, t, now);
    // A draw above HitProbability misses, so 0.8 misses about one shot in five. The error is
    // applied to the stored slot, so the launch has to come first.
    if (Rnd() > Data.MonsterTable[i].HitProbability) {
        float side = Rnd() < 0.5 ? -1.0f : 1.0f;
        int32_t rule = AimErrorRule(w);
        float r1 = 0, r2 = 0;
        if (rule == 1 || rule == 3) {
            r1 = static_cast<float>(Rnd());
            r2 = static_cast<float>(Rnd());
        }
        ShotAim aim{World.ProjectileHeading[slot], World.ProjectileReach[slot],
                    World.ProjectileRangeLeft[slot]};
        ApplyAimError(w, t.distance, side, r1, r2, aim);
        World.ProjectileHeading[slot] = aim.heading;
        World.ProjectileReach[slot] = aim.reach;
        World.ProjectileRangeLeft[slot] = aim.rangeLeft;
    }
    SoundMonsterShot(slot, i, weapon, t.id);
}

}  // namespace

int32_t AimErrorRule(const WeaponRecord& w) {
    bool carrier = (w.Flags & WeaponFlags::FlyingObject) != 0;
    // A weapon with both flying flags falls through to rule 2, because the carrier takes
    // precedence over silence.
    if ((w.Flags & WeaponFlags::FlyingSilent) && !carrier) return 1;
    if (carrier) return 2;
    if (w.Flags & WeaponFlags::ExplodesOnImpact) return 3;
    return 4;
}

void ApplyAimError(const WeaponRecord& w, float d, float side, float r1, float r2, ShotAim& aim) {
    switch (AimErrorRule(w)) {
        case 1:
            // The error lies between 2 and 3 times AimError: with AimError 2, r1 0.5 and side -1
            // the range left drops by 5. The same draw of side turns the heading, by up to 10
            // degrees.
            aim.rangeLeft += (2 + r1) * w.AimError * side;
            aim.heading += r2 * 10 * side;
            break;
        case 2:
            // A weapon without a range has no flight time to stretch the error over.
            if (w.Range != 0)
                aim.heading += (w.ProjectileSpeed / w.Range * d * w.HomingRate + 3) * side;
            break;
        case 3:
            // Same sums as rule 1, but on the reach, which is where a shot that does not fly in
            // steps keeps its distance.
            aim.reach += (2 + r1) * w.AimError * side;
            aim.heading += r2 * 10 * side;
            break;
        default:
            aim.heading += w.AimError * side * 5;
            break;
    }
}

// The clock and the count are read once, so the whole pass shares one time and monsters added by a
// trigger wait for the next step. A level load ends the pass, since the remaining numbers would
// refer to the new level's rows.
void MonsterAttacksStep() {
    float now = Shell.Time.GameClock;
    int32_t count = Data.MonsterCount;
    const LevelLoadWatch watch;
    for (int32_t i = 1; i <= count && Data.MonsterTable.Contains(i) && !watch.LevelLoaded(); ++i)
        MonsterAttack(i, now);
}

}  // namespace vorrik
