#include "engine/world/shot_hits.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/audio/audio_cues.h"
#include "engine/audio/audio_state.h"
#include "engine/audio/sound_handles.h"
#include "engine/audio/sound_play.h"
#include "engine/audio/sound_spec.h"
#include "engine/base/numbers.h"
#include "engine/base/random.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/data/level_map.h"
#include "engine/data/world_tables.h"
#include "engine/input/input_state.h"
#include "engine/shell/shell.h"
#include "engine/shell/shell_state.h"
#include "engine/shell/upcalls.h"
#include "engine/world/blasts.h"
#include "engine/world/deaths.h"
#include "engine/world/difficulty.h"
#include "engine/world/geometry.h"
#include "engine/world/monsters.h"
#include "engine/world/object_rows.h"
#include "engine/world/world_state.h"

namespace vorrik {

namespace {

// Target kinds of the weapon-hit rules.
constexpr int32_t kRuleMonster = 1;
constexpr int32_t kRuleObject = 2;
constexpr int32_t kRuleCell = 3;
constexpr int32_t kRulePlayer = 5;

constexpr int32_t kMarked = -1;

// The tests answer "next row" as an empty outcome; a row whose statements fail on bad data
// is passed over the same way.
using RowOutcome = std::optional<ShotOutcome>;

template <class F>
RowOutcome GuardedRow(F&& test) {
    RowOutcome out;
    SkipOnError([&] { out = test(); });
    return out;
}

// What every test of one shot reads: the weapon, the slot's start point and its owner.
struct Shot {
    ShotMove& mv;
    const WeaponRecord w;
    float sx, sy, sz;
    int32_t owner;
    // A chain of a hit that loads another level ends the shot: the rows, the map and the
    // rules it would go on with are that level's.
    LevelLoadWatch loads;

    bool LevelChanged() const { return loads.LevelLoaded(); }
    bool Passes() const { return Has(w.Flags, WeaponFlags::PassesThrough); }
    // A hit of an explosive weapon is dealt by its blast; a shot that cannot blast deals its
    // hit itself, carrier or not.
    bool BlastsOnHit() const {
        return Explosive() &&
               Has(w.Flags, WeaponFlags::FlyingObject | WeaponFlags::ExplodesOnImpact);
    }
    bool Explosive() const {
        return Has(w.Flags, WeaponFlags::ExplodesOnImpact | WeaponFlags::Lobbed);
    }
    ShotOutcome GoOrStop() const { return Passes() ? ShotOutcome::Go : ShotOutcome::Stop; }
    RowOutcome NextOrStop() const { return Passes() ? RowOutcome{} : ShotOutcome::Stop; }
    // The trigger that the level runs for every hit of this weapon; 0 none.
    int32_t HitsTrigger() const {
        return Data.WeaponHitsTrigger.Contains(mv.weapon) ? Data.WeaponHitsTrigger[mv.weapon] : 0;
    }
    bool ApplyRule(int32_t kind, int32_t number) {
        bool noDamage = false;
        Up.ApplyWeaponHitRule(mv.weapon, kind, number, mv.hitSound, noDamage);
        return noDamage;
    }
};

void PlayAt(const std::string& sound, float x, float y, float z, int32_t volume) {
    if (sound.empty()) return;
    Audio.SoundX = x;
    Audio.SoundY = y;
    Audio.SoundZ = z;
    PlaySound(sound, volume, -1, 0, 0, Play3D);
}

// Impacts out of the player's line of sight sound at the monsters' volume.
int32_t VolumeBySight(float x, float y) {
    World.LastSoundVolume = IsClearLineToPlayer(x, y) ? 0 : Def.MonsterVolume;
    return World.LastSoundVolume;
}

ShotOutcome WallTest(Shot& s) {
    ShotMove& mv = s.mv;
    if (!IsWall(mv.x, mv.y)) return ShotOutcome::Go;
    // A shot that passes through hit the wall at the step that entered it; the steps
    // inside the wall go on unheard.
    if (s.Passes() && !s.Explosive() && IsWall(mv.beforeX, mv.beforeY)) return ShotOutcome::Go;
    mv.hit = true;
    mv.hitSound = s.w.Sound4;
    Up.SetShotImpact(mv.x, mv.y, mv.z);
    s.ApplyRule(kRuleCell, GetCell(mv.x, mv.y));
    if (s.LevelChanged()) return ShotOutcome::Stop;
    if (!mv.hitSound.empty()) {
        // The impact is heard from the open side of the wall.
        int32_t volume = VolumeBySight(mv.beforeX, mv.beforeY);
        if (s.Explosive() || !Audio.MinimalSounds)
            PlayAt(mv.hitSound, mv.beforeX, mv.beforeY, mv.beforeZ, volume);
        // The blast that may follow plays no sound of its own.
        mv.hitSound.clear();
        if (int32_t t = s.HitsTrigger(); t > 0) Up.RunTrigger(t, kSourceNone, 0, 0);
        if (s.LevelChanged()) return ShotOutcome::Stop;
    }
    if (Has(s.w.Flags, WeaponFlags::BreaksWalls)) BlastWallCells(0.1f, mv.x, mv.y, kWallBit);
    if (s.Explosive()) return ShotOutcome::Blast;
    return s.GoOrStop();
}

// The damage of a monster's shot: its hit power, or else its weapon's damage, falling with
// the root of the distance it was fired from, times the difficulty.
void HurtPlayer(const Shot& s, float startDistance, float armour) {
    double spread = MaxSingle(1, std::sqrt(startDistance));
    double base = Data.MonsterTable[s.owner].HitPower / spread;
    if (base == 0) base = s.w.Damage / spread;
    SkipOnError([&] { base *= DifficultyFactor(); });
    World.HitPoints = ToSingle(World.HitPoints - 2 * base * Rnd() * armour);
    const MonsterRecord& m = Data.MonsterTable[s.owner];
    if (!Has(m.Attributes, MonsterAttr::kTriggerOnAttack) || m.TriggerNumber <= 0 ||
        Input.LevelBuildingMode)
        return;
    RunMonsterEvent(s.owner, MonsterAttr::kTriggerOnAttack);
}

ShotOutcome PlayerTest(Shot& s) {
    ShotMove& mv = s.mv;
    // Only a monster's shot tests the player, and an ally's never; a shot of a monster
    // row that is gone has no owner to measure by.
    if (s.owner <= 0 || mv.playerHit || !Data.MonsterTable.Contains(s.owner))
        return ShotOutcome::Go;
    if (Has(Data.MonsterTable[s.owner].Attributes, MonsterAttr::kActsAsAlly))
        return ShotOutcome::Go;
    const float start = Distance3D(s.sx, s.sy, World.PlayerX, World.PlayerY, s.sz, World.PlayerZ);
    if (start - Def.SightStep > mv.covered) return ShotOutcome::Go;
    const float current = Distance3D(mv.x, mv.y, World.PlayerX, World.PlayerY, mv.z, World.PlayerZ);
    // The owner's size serves as the player's.
    if (mv.hitRadius + Data.MonsterTable[s.owner].Size < current) return ShotOutcome::Go;
    const float heading = World.ProjectileHeading[mv.slot];
    if (LineOfSight(s.sx, s.sy, s.sz, 0, Def.SightStep, heading, 0, current, false) < 0)
        return ShotOutcome::Go;

    mv.hit = mv.playerHit = true;
    mv.hitSound = s.w.Sound2;
    const bool noDamage = s.ApplyRule(kRulePlayer, 0);
    if (s.LevelChanged()) return ShotOutcome::Stop;
    if (s.BlastsOnHit()) return ShotOutcome::Blast;
    if (!mv.hitSound.empty()) {
        PlayAt(mv.hitSound, mv.beforeX, mv.beforeY, World.PlayerZ, 0);
        if (int32_t t = s.HitsTrigger(); t > 0) Up.RunTrigger(t, kSourcePlayer, 0, 0);
        if (s.LevelChanged()) return ShotOutcome::Stop;
    }
    if (noDamage) return s.GoOrStop();

    float armour = 1;
    if (Data.CurrentArmour > 0)
        SkipOnError([&] { armour = 1 - Def.ArmourProtection[Data.CurrentArmour]; });
    const float before = World.HitPoints;
    if (Input.TotallyInvincible == 0) SkipOnError([&] { HurtPlayer(s, start, armour); });
    if (s.LevelChanged()) return ShotOutcome::Stop;
    if (World.HitPoints <= 0) {
        // The death itself is the game step's; the shot goes on into the monsters.
        const int32_t carrier = World.ProjectileObject[mv.slot];
        if (carrier > 0)
            SkipOnError([&] { DeleteSound(RoundToInt32(Int(Data.ObjectTable[carrier].Value2))); });
        return ShotOutcome::Go;
    }
    if (Data.PlayerHitTrigger > 0) {
        Up.SetResult(before - World.HitPoints);
        Up.RunTrigger(Data.PlayerHitTrigger, kSourcePlayer, 0, 0);
        if (s.LevelChanged()) return ShotOutcome::Stop;
    } else if (Shell.Gates.LastHurtCueTime + 2 < Shell.Time.GameClock) {
        Shell.Gates.LastHurtCueTime = Shell.Time.GameClock;
        PlayHurtSound();
    }
    return s.GoOrStop();
}

// Damage falls with the root of the distance covered, is divided by the difficulty and
// a random spread, and any fraction counts as a whole point.
int32_t MonsterDamage(const Shot& s) {
    double damage = 0;
    SkipOnError([&] {
        const double divisor = 2.0 * MaxSingle(std::sqrt(s.mv.covered), 1) * DifficultyFactor() *
                               RandomBetween(0.15f, 0.85f);
        damage = CheckedDivide(s.w.Damage, divisor);
    });
    return RoundToInt32(Int(damage + 0.9999));
}

RowOutcome MonsterTest(Shot& s, int32_t m) {
    ShotMove& mv = s.mv;
    auto row = [m]() -> MonsterRecord& { return Data.MonsterTable[m]; };
    // A monster that has not noticed the player is out of the fight.
    if (row().SoundBuffer1 == 0 || row().HitPoints <= 0 || m == s.owner || row().HitMark != 0 ||
        Has(row().Attributes, MonsterAttr::kCantBeShot))
        return {};
    const float size = row().Size;
    if (Distance3D(s.sx, s.sy, row().PositionX, row().PositionY, s.sz, row().PositionZ) - size >
        mv.covered)
        return {};
    if (mv.hitRadius + size <
        Distance3D(mv.x, mv.y, row().PositionX, row().PositionY, mv.z, row().PositionZ))
        return {};
    if (!(LineOfSight(s.sx, s.sy, s.sz, m, Def.SightStep, -1, 0, 0, Def.Use3DDistances) > 0))
        return {};

    row().HitMark = kMarked;
    mv.hit = true;
    mv.hitSound = s.w.Sound2;
    const bool noDamage = s.ApplyRule(kRuleMonster, row().MonsterId);
    if (s.LevelChanged()) return ShotOutcome::Stop;
    if (s.BlastsOnHit()) return ShotOutcome::Blast;
    if (!mv.hitSound.empty()) {
        PlayAt(mv.hitSound, row().PositionX, row().PositionY, row().PositionZ, 0);
        if (int32_t t = s.HitsTrigger(); t > 0) Up.RunTrigger(t, kSourceMonster, m, 0);
        if (s.LevelChanged()) return ShotOutcome::Stop;
    }
    if (noDamage) return s.NextOrStop();
    const int32_t damage = MonsterDamage(s);
    SkipOnError(
        [&] { row().HitPoints = RoundToInt32(static_cast<double>(row().HitPoints) - damage); });
    if (s.owner == 0 && Data.PlayerHitsTrigger > 0) {
        Up.SetResult(static_cast<float>(damage));
        Up.RunTrigger(Data.PlayerHitsTrigger, kSourceMonster, m, 0);
        if (s.LevelChanged()) return ShotOutcome::Stop;
    }
    OnMonsterAttacked(m);
    if (s.LevelChanged()) return ShotOutcome::Stop;
    return s.NextOrStop();
}

ShotOutcome MonsterTests(Shot& s) {
    if (s.owner > 0 && !Def.MonsterShotsHitMonsters) return ShotOutcome::Go;
    // A trigger run by a hit may add rows; those wait for the next move.
    const int32_t count = Data.MonsterCount;
    for (int32_t m = 1; m <= count; ++m)
        if (RowOutcome out = GuardedRow([&] { return MonsterTest(s, m); })) return *out;
    return ShotOutcome::Go;
}

// Distance from a point to the object: in the plane unless the object is placed in three
// dimensions.
float CentreDistance(const ObjectRecord& o, float x, float y, float z) {
    if (Has(o.Attributes, ObjectAttr::k3DPositioned))
        return Distance3D(x, y, o.PositionX, o.PositionY, z, o.PositionZ);
    return Distance3D(x, y, o.PositionX, o.PositionY, 0, 0);
}

// The shot destroys the object: it leaves remains, or a spent object, in its place.
void ShotDestroys(const Shot& s, int32_t i) {
    const float z = Data.ObjectTable[i].PositionZ;
    const int32_t left = DestroyObject(i, ObjectKind::kSoundObject);
    if (left > 0) {
        Data.ObjectTable[left].PositionZ = z;
        if (s.mv.hitSound.empty() && !Def.ObjectDestroyedSound.empty())
            PlaySoundSpec(Def.ObjectDestroyedSound + " 3D", 0, -1, 0, 0, false, left);
    }
    Data.ObjectTable[i].Attributes &= ~ObjectAttr::kCanBeShot;
}

// A charge that was shot is disarmed; one that was never armed is left alone.
bool DisarmCharge(int32_t i) {
    for (long slot = 1; slot <= World.TimedObject.UpperBound(); ++slot) {
        if (World.TimedObject[slot] == i) {
            World.TimedObject[slot] = 0;
            return true;
        }
    }
    return false;
}

RowOutcome ObjectTest(Shot& s, int32_t i) {
    ShotMove& mv = s.mv;
    auto row = [i]() -> ObjectRecord& { return Data.ObjectTable[i]; };
    constexpr int32_t kTarget = ObjectAttr::kCanBeShot | ObjectAttr::kWillObstructShot;
    if (row().ObjectType <= 0 || !Has(row().Attributes, kTarget) || IsCarried(row().Attributes) ||
        row().HitMark != 0 || i == World.ProjectileObject[mv.slot] ||
        (s.owner > 0 && row().MonsterNumber == s.owner))
        return {};
    if (CentreDistance(row(), s.sx, s.sy, s.sz) - row().Size > mv.covered) return {};
    if (mv.hitRadius + row().Size < CentreDistance(row(), mv.x, mv.y, mv.z)) return {};
    const float bearing = BearingDegrees(row().PositionX - s.sx, row().PositionY - s.sy);
    if (LineOfSight(s.sx, s.sy, s.sz, 0, Def.SightStep, bearing, 0, mv.covered, false) < 0)
        return {};

    mv.hit = true;
    row().HitMark = kMarked;
    mv.hitSound = s.w.Sound2;
    const bool noDamage = s.ApplyRule(kRuleObject, row().ObjectId);
    if (s.LevelChanged()) return ShotOutcome::Stop;
    if (s.BlastsOnHit()) return ShotOutcome::Blast;
    PlayAt(mv.hitSound, mv.beforeX, mv.beforeY, row().PositionZ, 0);
    if (int32_t t = s.HitsTrigger(); t > 0) Up.RunTrigger(t, kSourceObject, i, 0);
    if (s.LevelChanged()) return ShotOutcome::Stop;
    if (Has(s.w.Flags, WeaponFlags::SparesObjects) || noDamage) return s.NextOrStop();
    if (row().ObjectType == ObjectKind::kTimedExplosive && !DisarmCharge(i)) return {};
    if (Has(row().Attributes, ObjectAttr::kCanBeShot | ObjectAttr::kTriggerWhenShot)) {
        if (row().TriggerNumber != 0 && Has(row().Attributes, ObjectAttr::kTriggerWhenShot)) {
            if (!RunObjectEvent(i, ObjectAttr::kTriggerWhenShot)) return ShotOutcome::Stop;
        } else {
            ShotDestroys(s, i);
        }
    }
    if (!s.Passes() && Has(row().Attributes, ObjectAttr::kWillObstructShot))
        return ShotOutcome::Stop;
    return {};
}

ShotOutcome ObjectTests(Shot& s) {
    const int32_t count = Data.ObjectCount;
    for (int32_t i = 1; i <= count; ++i)
        if (RowOutcome out = GuardedRow([&] { return ObjectTest(s, i); })) return *out;
    return ShotOutcome::Go;
}

void Blast(Shot& s) {
    ShotMove& mv = s.mv;
    if (!s.Explosive()) return;
    mv.hit = true;
    const int32_t carrier = World.ProjectileObject[mv.slot];
    if (carrier > 0) {
        SkipOnError([&] {
            ObjectRecord& o = Data.ObjectTable[carrier];
            o.ObjectType = 0;
            DeleteSound(RoundToInt32(Int(o.Value2)));
            o.Attributes = 0;
        });
        World.ProjectileObject[mv.slot] = 0;
    }
    World.BlastHitSomething = false;
    if (Has(s.w.Flags, WeaponFlags::BreaksWalls)) BlastWallCells(0.2f, mv.x, mv.y, kWallBit);
    float damage = s.w.Damage;
    if (s.owner > 0) {
        damage = 0;
        SkipOnError([&] { damage = static_cast<float>(Data.MonsterTable[s.owner].HitPower); });
    }
    SkipOnError([&] { BlastCreatures(s.w.AimError, mv.x, mv.y, mv.z, damage); });
    if (s.LevelChanged()) return;
    if (!Has(s.w.Flags, WeaponFlags::SparesObjects))
        SkipOnError([&] { BlastObjects(s.w.AimError, mv.x, mv.y, mv.z); });
    if (s.LevelChanged()) return;
    const int32_t volume = VolumeBySight(mv.x, mv.y);
    if (!mv.hitSound.empty()) {
        // A blast that reached nothing sounds as a miss, which the cell's rule may change.
        if (!World.BlastHitSomething) {
            mv.hitSound = s.w.Sound3;
            Up.SetShotImpact(mv.x, mv.y, mv.z);
            s.ApplyRule(kRuleCell, GetCell(mv.x, mv.y));
        }
        if (!mv.hitSound.empty()) PlayAt(mv.hitSound + "/3", mv.x, mv.y, mv.z, volume);
    }
    World.ProjectileX[mv.slot] = 0;
}

}  // namespace

ShotOutcome ShotHitTests(ShotMove& mv, ShotTest test) {
    if (!Data.WeaponTable.Contains(mv.weapon)) return ShotOutcome::Stop;
    const long slot = mv.slot;
    Shot s{mv,
           Data.WeaponTable[mv.weapon],
           World.ProjectileX[slot],
           World.ProjectileY[slot],
           World.ProjectileZ[slot],
           World.ProjectileOwner[slot]};
    switch (test) {
        case ShotTest::Walls:
            return WallTest(s);
        case ShotTest::Bodies: {
            ShotOutcome out = PlayerTest(s);
            if (out == ShotOutcome::Go) out = MonsterTests(s);
            if (out == ShotOutcome::Go) out = ObjectTests(s);
            return out;
        }
        case ShotTest::Blast:
            Blast(s);
            return ShotOutcome::Stop;
    }
    return ShotOutcome::Stop;
}

}  // namespace vorrik
