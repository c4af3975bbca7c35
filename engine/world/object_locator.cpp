/*
 * Guides the player to objects by sound in two stages that share one LocatorPass. LocatorCandidate
 * is offered the objects one by one and narrows the pass to the nearest one that can be heard and
 * reached by a clear line; LocatorFocusStep then chooses the target, places the sound there and
 * plays a direction, new-object or arrival cue. Focus lives on between passes in
 * World.FocusedObject and in the marks on the object rows. When Def.FocusedObjectOnly is set the
 * focus is sticky: a target is kept even if another object comes nearer.
 */
#include "engine/world/object_locator.h"

#include <cmath>
#include <string>

#include "engine/audio/audio_state.h"
#include "engine/audio/sound_play.h"
#include "engine/audio/sound_queue.h"
#include "engine/base/numbers.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/input/input_state.h"
#include "engine/shell/upcalls.h"
#include "engine/world/geometry.h"
#include "engine/world/object_rows.h"
#include "engine/world/world_state.h"

namespace vorrik {

namespace {

constexpr int kKeyEnter = 13;

bool StickyFocus() {
    return Def.FocusedObjectOnly != 0;
}

// Rows start at 1, so passing 0 spares none.
void ClearMarks(int32_t except) {
    for (int32_t j = 1; j <= Data.ObjectCount; ++j)
        if (j != except) Data.ObjectTable[j].LocatorFocus = 0;
}

void AnnounceObject(int32_t n, float distance) {
    QueueSound(Data.ObjectTable[n].NameWave, Def.AnnounceVolume, -1, 0);
    if (!Def.LocatorSpeaksDistance) return;
    QueueSound(Def.DistanceWordSound, Def.AnnounceVolume, -1, 0);
    // Distances are in cells: 2.5 cells with a cell size of 2 are spoken as 5.
    SayNumber(RoundToInt32(static_cast<double>(distance) * Def.CellSize), Def.AnnounceVolume, -1,
              0);
    QueueSound(Def.DistanceUnitSound, Def.AnnounceVolume, -1, 0);
}

// Relies on LocatorFocusStep having set the sound position to the object. With a sticky focus the
// mark set here makes LocatorCandidate pass over the object, so the locator moves on to another;
// clearing the other marks lets objects reached earlier be found again.
void Arrive(int32_t n, float distance) {
    ObjectRecord& o = Data.ObjectTable[n];
    o.LocatorFocus = -1;
    PlaySound(Def.LocatorArrivalCue, 0, -1, 0, 0, Play3D | PlayCategory1);
    ClearMarks(n);
    if (Def.LocatorNameMode == 2) AnnounceObject(n, distance);
    const ObjectRecord& door = Data.ObjectTable[n];
    if (door.ObjectType == ObjectKind::kDoor &&
        (static_cast<int32_t>(Int(door.Value1)) & DoorFlag::kUsedOnArrival) &&
        !Input.LevelBuildingMode) {
        // The door is used by sending an Enter key press, as if the player had pressed it on
        // arriving.
        int key = kKeyEnter, shift = 0;
        Up.KeyDown(key, shift);
    }
    if (!Def.LocatorStaysOn) World.ObjectLocatorOn = 0;
}

}  // namespace

void LocatorCandidate(LocatorPass& pass, int32_t i, float d) {
    ObjectRecord& o = Data.ObjectTable[i];
    if ((o.Attributes & ObjectAttr::kNotDetectable) || d >= Def.HearingRange) {
        // Dropping the mark lets the object count as new when it is next heard.
        o.LocatorCandidate = 0;
        return;
    }
    // On equal distances the object offered first is kept.
    if (d >= pass.Nearest) return;
    if (StickyFocus() && o.LocatorFocus != 0) return;
    if (!Def.LocatorThroughWalls) {
        float bearing = BearingDegrees(o.PositionX - World.PlayerX, o.PositionY - World.PlayerY);
        if (LineOfSight(World.PlayerX, World.PlayerY, 0, 0, Def.SightStep, bearing, 0, d, false) <
            0) {
            // A blocked object loses its focus too, so under name mode 1 it is announced again
            // once it is focused anew.
            o.LocatorFocus = 0;
            if (World.FocusedObject == i) World.FocusedObject = 0;
            return;
        }
    }
    pass.Nearest = d;
    pass.Object = i;
    // At most one object is marked in a pass; other new ones keep a zero mark and can be the first
    // in a later pass.
    if (StickyFocus() && o.LocatorCandidate == 0 && pass.FirstCandidate == 0) {
        o.LocatorCandidate = -1;
        pass.FirstCandidate = i;
    }
}

void LocatorFocusStep(LocatorPass& pass) {
    int32_t n = pass.Object;
    float d = pass.Nearest;
    // With a sticky focus the mark is set only on arrival, so this holds on each pass until the
    // nearest object has been reached.
    if (n > 0 && Data.ObjectTable[n].LocatorFocus == 0) {
        if (!Def.LocatorStaysOn) World.ObjectLocatorOn = -1;
        pass.NothingAnnounced = false;
        if (!StickyFocus()) {
            ClearMarks(n);
            Data.ObjectTable[n].LocatorFocus = -1;
        }
    }
    if (n == 0) {
        if (!(StickyFocus() && World.FocusMarksCleared)) {
            ClearMarks(0);
            World.FocusMarksCleared = true;
        }
        World.FocusedObject = 0;
    }
    // With a sticky focus the object already focused stays the target while it is heard.
    int32_t f = World.FocusedObject;
    // The remembered row may have been freed, picked up or hidden since, so it is checked again. A
    // focused object 3 cells away stays the target when another is at 1.5, provided 3 is within
    // the hearing range.
    if (StickyFocus() && f != n && f > 0 && f <= Data.ObjectCount) {
        const ObjectRecord& o = Data.ObjectTable[f];
        if (o.ObjectType > 0 && !IsCarried(o.Attributes) &&
            !(o.Attributes & ObjectAttr::kNotDetectable) && o.LocatorFocus == 0) {
            float e = FlatEdgeDistance(f);
            if (e < Def.HearingRange) {
                n = f;
                d = e;
            }
        }
    }
    // Without a nearest object there is nothing to announce, whatever the hearing range.
    if (n > 0 && d < Def.HearingRange && World.ObjectLocatorOn != 0) {
        // Must come before FocusedObject is updated, since the name is spoken only when the target
        // changes.
        if (World.FocusedObject != n && Def.LocatorNameMode == 1) AnnounceObject(n, d);
        World.FocusedObject = n;
        const ObjectRecord& o = Data.ObjectTable[n];
        Audio.SoundX = o.PositionX;
        Audio.SoundY = o.PositionY;
        Audio.SoundZ = o.PositionZ;
        float a = AngleDifference(
            World.DirectionFacing,
            BearingDegrees(o.PositionX - World.PlayerX, o.PositionY - World.PlayerY));
        // A difference of exactly 90 degrees still counts as in front.
        const std::string& cue = std::fabs(a) <= 90 || Audio.SurroundSoundOption == 1
                                     ? Def.LocatorFrontCue
                                     : Def.LocatorBehindCue;
        if (Def.LocatorArrivalOn != 0) {
            if (d < Def.NearValue) {
                Arrive(n, d);
            } else if (pass.FirstCandidate > 0 && pass.FirstCandidate != World.FocusedObject) {
                PlaySound(Def.LocatorNewObjectCue, 0, -1, 0, 0, PlayNoOverlap);
            } else {
                PlaySound(cue, 0, -1, 0, 0, Play3D | PlayCategory2 | PlayRestart);
            }
        }
        // Set even when LocatorArrivalOn is 0 and no cue was played, which keeps the locator from
        // switching off below.
        pass.NothingAnnounced = false;
    }
    if (pass.NothingAnnounced && !Def.LocatorStaysOn) World.ObjectLocatorOn = 0;
}

}  // namespace vorrik
