/*
 * Carries out the keys that open the inventory, use or examine nearby objects and run script
 * triggers. Using and examining both walk the object table in index order and stop as soon as
 * RunObjectEvent answers false. Doors are dealt with inside the use pass: one that is refused,
 * locked or opened with a trigger ends the pass, while one that opens plainly or starts closing
 * lets it go on. Level building mode blocks using, the inventory and the script keys, but not
 * examining.
 */
#include "engine/input/use_keys.h"

#include "engine/audio/audio_cues.h"
#include "engine/audio/audio_state.h"
#include "engine/audio/sound_play.h"
#include "engine/audio/sound_queue.h"
#include "engine/base/numbers.h"
#include "engine/base/text.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/input/activities.h"
#include "engine/input/input_state.h"
#include "engine/input/inventory_keys.h"
#include "engine/shell/shell.h"
#include "engine/shell/upcalls.h"
#include "engine/world/geometry.h"
#include "engine/world/map_cells.h"
#include "engine/world/object_rows.h"
#include "engine/world/surroundings.h"
#include "engine/world/walking.h"
#include "engine/world/world_state.h"

namespace vorrik {

namespace {

constexpr int kKeyDown = 40;
constexpr float kReach = 0.5f;

// OpenAllLocks overrides the lock without clearing the attribute, so the object is locked again
// once the override ends.
bool Unlocked(const ObjectRecord& o) {
    return !Has(o.Attributes, ObjectAttr::kLocked) || Input.OpenAllLocks != 0;
}

void QueueAnnounced(const std::string& name) {
    QueueSound(name, Def.AnnounceVolume, -1, 0);
}

// End stops the whole use pass for this key press. GoOn lets the same door still run its own Enter
// event and the later objects be looked at.
enum class DoorUse { GoOn, End };

DoorUse OpenDoor(int32_t i) {
    ObjectRecord& door = Data.ObjectTable[i];
    // The view is to snap toward the door, from the player's cell to the door's.
    World.SnapFacing =
        BearingBetweenCells(World.PlayerX, World.PlayerY, door.PositionX, door.PositionY);
    // Cell indexes are one above the whole part of a position: a door at X 4.5 is in column 5.
    // Only the wall bit is cleared; the cell's other bits stay.
    Data.LevelMap(static_cast<long>(Int(door.PositionX)) + 1,
                  static_cast<long>(Int(door.PositionY)) + 1) &= ~kWallBit;
    door.Attributes |= ObjectAttr::kNotDetectable;
    door.Value1 = static_cast<float>(static_cast<int32_t>(Int(door.Value1)) | DoorFlag::kOpen);
    // Refreshed after the wall bit and the door's flags have changed, so that it works from the
    // opened door.
    RefreshPlayerView(true);
    const ObjectRecord& o = Data.ObjectTable[i];
    if (!o.SoundWave.empty()) {
        Audio.SoundX = o.PositionX;
        Audio.SoundY = o.PositionY;
        Audio.SoundZ = o.PositionZ;
        PlaySound(o.SoundWave, 0, -1, 0, 0, Play3D | PlayCategory1);
    }
    if (Has(o.Attributes, ObjectAttr::kTriggerOnUse) && o.TriggerNumber > 0) {
        // The watch has to exist before the trigger runs. If the trigger loads a level, index i
        // belongs to the new level's table and its attributes must not be touched.
        const LevelLoadWatch watch;
        Up.RunTrigger(o.TriggerNumber, kSourceObject, i, ObjectAttr::kTriggerOnUse);
        ObjectRecord& after = Data.ObjectTable[i];
        if (!watch.LevelLoaded() && Has(after.Attributes, ObjectAttr::kTriggerOnceOnly) &&
            !Input.LevelBuildingMode)
            after.Attributes &= ~ObjectAttr::kTriggerOnUse;
        return DoorUse::End;
    }
    return DoorUse::GoOn;
}

// The tests run from the strongest refusal down: a door that is not usable only beeps, even when
// open, and the lock matters only for a closed door.
DoorUse UseDoor(int32_t i) {
    ObjectRecord& door = Data.ObjectTable[i];
    int32_t flags = static_cast<int32_t>(Int(door.Value1));
    if (flags & DoorFlag::kNotUsable) {
        PlayMenuBeep();
        return DoorUse::End;
    }
    if (flags & DoorFlag::kOpen) {
        if (flags & DoorFlag::kHeldOpen) {
            PlaySound(Def.MenuBeepSound, 0, -1, 0, 0, 0);
            return DoorUse::End;
        }
        // The objects pass closes the door once nobody stands in its cell.
        door.Value1 = static_cast<float>(flags | DoorFlag::kClosePending);
        PlaySound(Def.DoorClosingSound, 0, -1, 0, 0, 0);
        return DoorUse::GoOn;
    }
    if (Unlocked(door)) return OpenDoor(i);
    World.BlockerKind = 1;
    PlayerBumped();
    QueueAnnounced(Def.LockedSound);
    return DoorUse::End;
}

void UseObjectsInReach() {
    for (int32_t i = 1; i <= Data.ObjectCount; ++i) {
        const ObjectRecord& o = Data.ObjectTable[i];
        // The negated comparison also skips an object whose distance is not a number. The distance
        // is measured to the object's edge.
        if (o.ObjectType <= 0 || IsCarried(o.Attributes) || !(FlatEdgeDistance(i) < kReach) ||
            Input.LevelBuildingMode)
            continue;
        if (o.ObjectType == ObjectKind::kDoor && UseDoor(i) == DoorUse::End) return;
        const ObjectRecord& obj = Data.ObjectTable[i];
        if (!Has(obj.Attributes, ObjectAttr::kTriggerWithEnter) || obj.TriggerNumber <= 0 ||
            Input.LevelBuildingMode)
            continue;
        if (!Unlocked(obj)) {
            QueueAnnounced(Def.LockedSound);
            continue;
        }
        if (!RunObjectEvent(i, ObjectAttr::kTriggerWithEnter)) return;
    }
}

void ExamineObjectsInHearing() {
    for (int32_t i = 1; i <= Data.ObjectCount; ++i) {
        const ObjectRecord& o = Data.ObjectTable[i];
        if (o.ObjectType <= 0 || IsCarried(o.Attributes) ||
            !Has(o.Attributes, ObjectAttr::kTriggerOnExamine))
            continue;
        if (!(FlatEdgeDistance(i) < Def.HearingRange)) continue;
        // The rest of the objects in hearing were the old level's.
        if (!RunObjectEvent(i, ObjectAttr::kTriggerOnExamine)) return;
    }
}

// Numbers the carried objects into groups by name sound; a key never joins a group.
void GroupCarriedObjects() {
    // All numbers are cleared first because carried() accepts only objects still at 0; leftovers
    // from the last opening would hide objects.
    for (int32_t i = 1; i <= Data.ObjectCount; ++i) Data.ObjectTable[i].ListNumber = 0;
    auto carried = [](const ObjectRecord& o) {
        return o.ObjectType > 0 && Has(o.Attributes, ObjectAttr::kInInventory) && o.ListNumber == 0;
    };
    for (int32_t i = 1; i <= Data.ObjectCount; ++i) {
        ObjectRecord& first = Data.ObjectTable[i];
        if (!carried(first)) continue;
        first.ListNumber = 1;
        const std::string& name = first.NameWave;
        // Carried objects 2, 5 and 9 with the same name, none a key, end as 3, -1 and -1: the
        // first holds the count, the others are marked as counted and skipped when the outer loop
        // reaches them.
        for (int32_t j = i + 1; j <= Data.ObjectCount; ++j) {
            ObjectRecord& other = Data.ObjectTable[j];
            if (!carried(other) || other.ObjectType == ObjectKind::kKey ||
                !EqualsNoCase(other.NameWave, name))
                continue;
            other.ListNumber = -1;
            first.ListNumber += 1;
        }
    }
}

void OpenInventory(KeyContext& key) {
    if (Input.LevelBuildingMode) return;
    Input.InventoryMode = true;
    PlaySound(Def.InventoryOpenSound, 0, -1, 0, 0, 0);
    GroupCarriedObjects();
    QueueAnnounced(Def.InventoryPromptSound);
    // Starting at item 0 and passing on a made-up Down press without Shift lets InventoryKeys do
    // the first move itself. The grouping must be done by then, and the caller's key is
    // overwritten.
    Input.InventoryItem = 0;
    key.Shift = 0;
    key.KeyCode = kKeyDown;
    InventoryKeys(key);
}

}  // namespace

void UseActivity(int activity, KeyContext& key) {
    if (activity == kActivityOpenInventory) {
        OpenInventory(key);
    } else if (activity == kActivityUse) {
        UseObjectsInReach();
    } else if (activity == kActivityExamine) {
        ExamineObjectsInHearing();
    } else if (activity >= kActivityScriptKeyFirst && activity <= kActivityScriptKeyLast) {
        // The trigger table counts from 1, so the first script key reads entry 1 and the fourth
        // reads entry 4.
        if (!Input.LevelBuildingMode)
            Up.RunTrigger(Data.KeystrokeTrigger[activity - kActivityScriptKeyFirst + 1],
                          kSourcePlayer, 0, 0);
    }
}

}  // namespace vorrik
