/*
 * Runs the game step's pass over the object table, from row 1 to the count taken at its start.
 * Each row goes through VisitObject, whose steps share the ObjectPass: the watch for level loads,
 * the number of loops heard and the locator's candidates. A trigger chain may load another level
 * in mid-pass; the step that ran it then reports the change and the pass ends, leaving the new
 * level's rows alone. After the last row, the hearing distance for loops is adjusted and the
 * locator's focus settled.
 */
#include "engine/world/objects.h"

#include "engine/audio/audio_state.h"
#include "engine/audio/sound_handles.h"
#include "engine/audio/sound_play.h"
#include "engine/audio/sound_spec.h"
#include "engine/base/numbers.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/input/input_state.h"
#include "engine/shell/shell.h"
#include "engine/shell/upcalls.h"
#include "engine/world/geometry.h"
#include "engine/world/map_cells.h"
#include "engine/world/object_locator.h"
#include "engine/world/object_rows.h"
#include "engine/world/pickups.h"
#include "engine/world/surroundings.h"
#include "engine/world/world_state.h"

namespace vorrik {

namespace {

// One objects pass: the level loads before it and the loops heard so far.
struct ObjectPass {
    LevelLoadWatch loads;
    int32_t audible = 0;
    LocatorPass locator;
    bool LevelChanged() const { return loads.LevelLoaded(); }
};

// A positive speed lowers the object, and TerminalVelocity 0 means no cap. At speed 0.2,
// acceleration 0.1 and cap 0.25, the speed becomes 0.3, is cut to 0.25, and Z drops by 0.25.
void Fall(ObjectRecord& o) {
    if (!Def.Use3DDistances || (o.VerticalAcceleration == 0 && o.VerticalSpeed == 0)) return;
    o.VerticalSpeed += o.VerticalAcceleration;
    if (o.TerminalVelocity != 0 && o.VerticalSpeed > o.TerminalVelocity)
        o.VerticalSpeed = o.TerminalVelocity;
    o.PositionZ -= o.VerticalSpeed;
}

// False when a trigger changed the level.
bool MonsterNearTrigger(ObjectPass& pass, int32_t i) {
    const ObjectRecord& o = Data.ObjectTable[i];
    if (!Has(o.Attributes, ObjectAttr::kTriggerWhenMonsterNear) || o.TriggerNumber <= 0)
        return true;
    // Without kTriggerOnceOnly the trigger runs for each living monster in reach; with it, the
    // first one clears the event bit and ends the search.
    for (int32_t m = 1; m <= Data.MonsterCount; ++m) {
        const MonsterRecord& monster = Data.MonsterTable[m];
        if (monster.HitPoints <= 0) continue;
        const ObjectRecord& obj = Data.ObjectTable[i];
        // Both heights are passed as 0, so this is the distance in the plane between the two
        // edges: centres 3 apart with sizes 0.5 and 1 give 1.5.
        float d =
            Distance3D(obj.PositionX, obj.PositionY, monster.PositionX, monster.PositionY, 0, 0) -
            obj.Size - monster.Size;
        if (!(d < Def.NearValue)) continue;
        Up.RunTrigger(obj.TriggerNumber, kSourceMonster, m, ObjectAttr::kTriggerWhenMonsterNear);
        if (pass.LevelChanged()) return false;
        ObjectRecord& after = Data.ObjectTable[i];
        if (Has(after.Attributes, ObjectAttr::kTriggerOnceOnly)) {
            after.Attributes &= ~ObjectAttr::kTriggerWhenMonsterNear;
            break;
        }
    }
    return true;
}

void Drag(ObjectRecord& o) {
    // Only a positive MonsterNumber is a monster's row; SetPlayerHomingTarget keeps negated object
    // rows in the same field.
    if (!Has(o.Attributes, ObjectAttr::kDraggedByMonster) || o.MonsterNumber <= 0) return;
    const MonsterRecord& m = Data.MonsterTable[o.MonsterNumber];
    o.PositionX = m.PositionX;
    o.PositionY = m.PositionY;
    o.PositionZ = m.PositionZ;
}

void RemainsContact(ObjectRecord& o, float d) {
    if (o.ObjectType != ObjectKind::kRemains ||
        (Def.Type99ObjectsOn == 0 && Def.MonsterRemainsOn == 0))
        return;
    if (d < Def.NearValue) {
        if (o.ContactSoundPlayed == 0) PlaySound(Def.ObjectContactSound, 0, -1, 0, 0, 0);
        o.ContactSoundPlayed = 1;
    } else {
        o.ContactSoundPlayed = 0;
    }
}

enum class Near { Nothing, Handled, LevelChanged };

// The player-near trigger and the pick-up; Handled when either took the object this pass.
Near PlayerNear(ObjectPass& pass, int32_t i, float d) {
    const ObjectRecord& o = Data.ObjectTable[i];
    if (d < Def.NearValue && Has(o.Attributes, ObjectAttr::kTriggerWhenNear) &&
        o.TriggerNumber > 0 && o.ContactFired == 0 && !Input.LevelBuildingMode) {
        if (!RunObjectEvent(i, ObjectAttr::kTriggerWhenNear)) return Near::LevelChanged;
        // Set only once the level is known to be the same, since row i would otherwise be another
        // object. The mark silences the trigger, so a takeable object is picked up on a later
        // pass.
        Data.ObjectTable[i].ContactFired = -1;
        return Near::Handled;
    }
    // The trigger re-arms only once the player has gone beyond twice the touch distance.
    if (d > 2 * Def.NearValue) Data.ObjectTable[i].ContactFired = 0;
    if (d <= Def.NearValue && Has(o.Attributes, ObjectAttr::kCanBeTaken) &&
        !Has(o.Attributes, ObjectAttr::kDraggedByMonster) &&
        !Has(o.Attributes, ObjectAttr::kNotDetectable) && !Input.LevelBuildingMode &&
        o.PickupBlocked == 0) {
        PickUpObject(i);
        return pass.LevelChanged() ? Near::LevelChanged : Near::Handled;
    }
    return Near::Nothing;
}

// False when a trigger changed the level.
bool CloseDoor(ObjectPass& pass, int32_t i) {
    const ObjectRecord& o = Data.ObjectTable[i];
    int32_t flags = static_cast<int32_t>(Int(o.Value1));
    if (o.ObjectType != ObjectKind::kDoor || !(flags & DoorFlag::kClosePending) ||
        (flags & DoorFlag::kHeldOpen))
        return true;
    double column = Int(o.PositionX), row = Int(o.PositionY);
    // The door stays pending while the player or a living monster is in its cell, and tries again
    // on the next pass.
    if (Int(World.PlayerX) == column && Int(World.PlayerY) == row) return true;
    for (int32_t m = 1; m <= Data.MonsterCount; ++m) {
        const MonsterRecord& monster = Data.MonsterTable[m];
        if (monster.HitPoints > 0 && Int(monster.PositionX) == column &&
            Int(monster.PositionY) == row)
            return true;
    }
    // The map counts cells from 1: a door at (4.7, 2.3) has column 4 and row 2, and its wall bit
    // goes into LevelMap(5, 3).
    Data.LevelMap(static_cast<long>(column) + 1, static_cast<long>(row) + 1) |= kWallBit;
    Audio.SoundX = o.PositionX;
    Audio.SoundY = o.PositionY;
    Audio.SoundZ = o.PositionZ;
    PlaySound(o.SoundWave, 0, -1, 0, 0, Play3D);
    ObjectRecord& door = Data.ObjectTable[i];
    door.Value1 = static_cast<float>(
        flags & ~(DoorFlag::kClosePending | DoorFlag::kUsedOnArrival | DoorFlag::kOpen));
    door.Attributes &= ~ObjectAttr::kNotDetectable;
    door.LocatorFocus = 0;
    if (Has(door.Attributes, ObjectAttr::kTriggerOnUse) && door.TriggerNumber > 0) {
        Up.RunTrigger(door.TriggerNumber, kSourceObject, i, ObjectAttr::kTriggerOnUse);
        if (pass.LevelChanged()) return false;
        ObjectRecord& after = Data.ObjectTable[i];
        if (Has(after.Attributes, ObjectAttr::kTriggerOnceOnly) && !Input.LevelBuildingMode)
            after.Attributes &= ~ObjectAttr::kTriggerOnUse;
    }
    RefreshPlayerView(true);
    return true;
}

// Starts or moves the object's loop while it is heard; true when the loop is to be kept.
bool LoopSound(ObjectPass& pass, int32_t i, float d) {
    const ObjectRecord& o = Data.ObjectTable[i];
    if (!Has(o.Attributes, ObjectAttr::kSoundSignature) || !(d < World.AudibleObjectScale) ||
        IsCarried(o.Attributes))
        return false;
    float bearing = BearingDegrees(o.PositionX - World.PlayerX, o.PositionY - World.PlayerY);
    // The line tested ends 0.1 short of the object's edge, 4.9 for a distance of 5; any answer but
    // 0 means the loop is not kept.
    if (LineOfSight(World.PlayerX, World.PlayerY, 0, 0, Def.SightStep, bearing, 0, d - 0.1f,
                    false) != 0)
        return false;
    pass.audible += 1;
    if (o.SoundBuffer == 0) {
        PlaySoundSpec(o.SoundWave + " 3D loop", 0, -1, 0, 0, false, i);
    } else if (pass.audible <= Def.AudibleObjectLimit) {
        // Past the limit a loop already playing is kept where it was; the shrinking
        // AudibleObjectScale lowers the count on later passes.
        SetPosition(o.SoundBuffer, o.PositionX, o.PositionY, o.PositionZ, 0);
    }
    return true;
}

void ReleaseSound(ObjectPass& pass, int32_t i, bool keep) {
    ObjectRecord& o = Data.ObjectTable[i];
    if (o.SoundBuffer <= 0) return;
    if (keep && IsPlaying(o.SoundBuffer)) return;
    if (o.LoopSoundOn) {
        o.Attributes &= ~ObjectAttr::kSoundSignature;
        o.LoopSoundOn = false;
    }
    if (o.ObjectType == ObjectKind::kSoundObject) o.ObjectType = 0;
    pass.audible -= 1;
    DeleteSound(o.SoundBuffer);
}

// One object's turn in the pass; false when a trigger changed the level.
bool VisitObject(ObjectPass& pass, int32_t i) {
    bool keep = false;
    bool stopped = false;
    // Each step is shielded on its own, so an error in one does not cost the object its later
    // steps.
    auto step = [&](auto&& statement) {
        if (!stopped) SkipOnError(statement);
    };
    auto rest = [&] {
        step([&] { ReleaseSound(pass, i, keep); });
        return !stopped;
    };
    const ObjectRecord& o = Data.ObjectTable[i];
    // A freed or carried row still passes through ReleaseSound, with keep false, so a sound left
    // on it ends.
    if (o.ObjectType <= 0 || IsCarried(o.Attributes)) return rest();
    step([&] { Fall(Data.ObjectTable[i]); });
    step([&] { stopped = !MonsterNearTrigger(pass, i); });
    if (stopped) return false;
    float d = 0;
    step([&] { d = FlatEdgeDistance(i); });
    step([&] { Drag(Data.ObjectTable[i]); });
    if (d < Def.HearingRange) {
        step([&] { RemainsContact(Data.ObjectTable[i], d); });
        Near near = Near::Nothing;
        step([&] { near = PlayerNear(pass, i, d); });
        if (near == Near::LevelChanged) return false;
        // With keep still false, a handled object's sound is released, and its locator and door
        // steps wait for another pass.
        if (near == Near::Handled) return rest();
    } else {
        step([&] {
            ObjectRecord& far = Data.ObjectTable[i];
            // This lets a wire clue, blocked by AnnounceWireClue after it was read out, be
            // announced at the next approach.
            far.PickupBlocked = 0;
            far.LocatorFocus = 0;
        });
    }
    step([&] { LocatorCandidate(pass.locator, i, d); });
    step([&] { stopped = !CloseDoor(pass, i); });
    if (stopped) return false;
    step([&] { keep = LoopSound(pass, i, d); });
    return rest();
}

}  // namespace

void UpdateObjects() {
    ObjectPass pass;
    // Rows that a chain appends during the pass wait for the next one.
    const int32_t count = Data.ObjectCount;
    for (int32_t i = 1; i <= count; ++i) {
        bool goOn = true;
        SkipOnError([&] { goOn = VisitObject(pass, i); });
        if (!goOn) return;
    }
    // The number of loops heard is held near its limit by the distance they are heard at.
    if (pass.audible > Def.AudibleObjectLimit) {
        // A scale of 20 with too many loops falls to 16; too few on the next pass raise it to
        // 17.6.
        World.AudibleObjectScale *= 0.8f;
    } else if (pass.audible < Def.AudibleObjectLimit) {
        World.AudibleObjectScale =
            MinSingle(World.AudibleObjectScale * 1.1f, Def.MaxAudibleObjectScale);
    }
    SkipOnError([&] { LocatorFocusStep(pass.locator); });
}

}  // namespace vorrik
