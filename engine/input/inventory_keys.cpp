/*
 * Handles one key press while the inventory is open. Input.InventoryItem holds the object row last
 * announced, with 0 meaning that none has been announced yet; browsing moves it, and the use,
 * examine and drop keys act on it. Using an object may change its row, start a timed charge, raise
 * a request flag or run a trigger. Since a trigger or a drop can load another level, the code
 * checks for that before it touches the row again. Clearing InventoryMode is what closes the
 * inventory.
 */
#include "engine/input/inventory_keys.h"

#include "engine/audio/sound_play.h"
#include "engine/audio/sound_queue.h"
#include "engine/audio/speech.h"
#include "engine/base/numbers.h"
#include "engine/base/random.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/data/table_ops.h"
#include "engine/input/input_state.h"
#include "engine/input/inventory_helpers.h"
#include "engine/shell/shell.h"
#include "engine/shell/upcalls.h"
#include "engine/world/geometry.h"
#include "engine/world/object_rows.h"
#include "engine/world/world_state.h"

namespace vorrik {

namespace {

constexpr int kKeyEnter = 13, kKeyEscape = 27, kKeyUp = 38, kKeyRight = 39, kKeyDown = 40,
              kKeyD = 68, kKeyI = 73, kKeyK = 75, kKeyL = 76, kKeyU = 85, kKeyX = 88;
constexpr float kTimedFuseSeconds = 10;

void QueuePlain(const std::string& name) {
    QueueSound(name, 0, -1, 0);
}
void PlayPlain(const std::string& name, int32_t volume = 0) {
    PlaySound(name, volume, -1, 0, 0, 0);
}

// All three conditions must hold. Setting ObjectType to 0 is therefore enough to take a used key
// or healing object off the list, even though its kInInventory flag stays set.
bool IsEntry(int32_t i) {
    const ObjectRecord& o = Data.ObjectTable[i];
    return (o.Attributes & ObjectAttr::kInInventory) && o.ObjectType > 0 && o.ListNumber > 0;
}

// Queues the close sound rather than playing it at once, so it takes its turn behind what the
// caller has queued, such as the "none" sound in CloseEmpty.
void CloseQueued() {
    QueuePlain(Def.InventoryCloseSound);
    Input.InventoryMode = false;
}

// The entry nearest the end that a browse by `step` ran past; 0 when nothing is carried.
int32_t NearestEntryFromEnd(int step) {
    if (step > 0) {
        for (int32_t i = Data.ObjectCount; i >= 1; --i)
            if (IsEntry(i)) return i;
    } else {
        for (int32_t i = 1; i <= Data.ObjectCount; ++i)
            if (IsEntry(i)) return i;
    }
    return 0;
}

void CloseEmpty() {
    QueueSound(Def.NoneSound, Def.AnnounceVolume, -1, 0);
    CloseQueued();
}

// Walks the rows one at a time in the direction of step until it meets an entry, then announces it
// and makes it current. With entries in rows 3 and 7 of 10, going down from 7 passes 8, 9 and 10,
// runs out at 11, beeps and announces 7 again.
void Browse(KeyContext& key, int step) {
    StopSpeech();
    int32_t i = Input.InventoryItem;
    for (;;) {
        i += step;
        if (i < 1 || i > Data.ObjectCount) {
            // Nothing announced yet means nothing is carried.
            if (Input.InventoryItem == 0) {
                CloseEmpty();
                return;
            }
            // The current entry again; one that is no longer carried gives way to the
            // nearest entry still carried at this end.
            int32_t back = Input.InventoryItem;
            if (back < 1 || back > Data.ObjectCount || !IsEntry(back))
                back = NearestEntryFromEnd(step);
            if (back == 0) {
                CloseEmpty();
                return;
            }
            PlayPlain(Def.MenuBeepSound);
            WaitSeconds(0.1, false);
            // The row in back is known to be an entry, so the test below lets it through and the
            // loop ends with its announcement.
            i = back;
        }
        if (!IsEntry(i)) continue;
        const ObjectRecord& o = Data.ObjectTable[i];
        if (!o.NameWave.empty()) {
            StopSoundQ();
            QueueSound(o.NameWave, Def.AnnounceVolume, -1, 0);
            // The count is spoken only from two upwards; a single object gets just its name.
            if (o.ListNumber > 1) {
                QueueSound(Def.QuantitySound, Def.AnnounceVolume, -1, 0);
                SayNumber(o.ListNumber, 0, -1, 0);
            }
        }
        key.KeyCode = 0;
        Input.InventoryItem = i;
        return;
    }
}

// A key opens the locked object it belongs to when the player stands at it.
void UseKey(int32_t n) {
    // The key's Value1 holds the id of the object it opens, which has to be turned into a row
    // number first. A result of 0 or less ends in the refusal beep.
    int32_t t = FindObjectById(RoundToInt32(Data.ObjectTable[n].Value1));
    if (t > 0 && (Data.ObjectTable[t].Attributes & ObjectAttr::kLocked) &&
        FlatEdgeDistance(t) < Def.NearValue + 0.05f) {
        Data.ObjectTable[t].Attributes &= ~ObjectAttr::kLocked;
        // The key is used up: with type 0 it no longer counts as an entry.
        Data.ObjectTable[n].ObjectType = 0;
        PlayPlain(Def.UnlockSound);
        WaitSeconds(0.65, false);
        PlayPlain(Def.UnlockedSound, Def.AnnounceVolume);
    } else {
        QueuePlain(Def.MenuBeepSound);
    }
    CloseQueued();
}

// False when the object stays in hand and the inventory open (no fuse slot free).
bool UseByType(int32_t n) {
    ObjectRecord& o = Data.ObjectTable[n];
    if (o.ObjectType == ObjectKind::kDevice && o.Value1 == DeviceKind::kTeleport) {
        Input.InMenu = true;
        Input.TeleportRequest = true;
        QueueSound("ppress123.wav", Def.AnnounceVolume, -1, 0);
    } else if (o.ObjectType == ObjectKind::kDevice && o.Value1 == DeviceKind::kWirePuzzle) {
        Input.InMenu = true;
        Input.WirePuzzleRequest = true;
    } else if (o.ObjectType == ObjectKind::kHealing) {
        // With Value1 at 20 and a roll of 0.75 the gain is 30 points, and the next line cuts the
        // total to MaxHitPoints.
        World.HitPoints += static_cast<float>(Rnd() * 2 * o.Value1);
        if (World.HitPoints > World.MaxHitPoints) World.HitPoints = World.MaxHitPoints;
        QueueSound(Def.HealSound, Def.AnnounceVolume, -1, 0);
        o.ObjectType = 0;
    } else if (o.ObjectType == ObjectKind::kTimedExplosive) {
        int32_t slot = FindFreeTimedObjectSlot();
        // Leaves before the charge is set or dropped, and Use then returns without closing the
        // inventory.
        if (slot == 0) return false;
        // Stores the moment the fuse ends, not the time left: set at clock 120, it ends at 130.
        World.TimedObjectTime[slot] = Shell.Time.GameClock + kTimedFuseSeconds;
        World.TimedObject[slot] = n;
        const LevelLoadWatch watch;
        DropObject(n);
        // After a level load row n belongs to another object, so the flags below must not be
        // written to it.
        if (watch.LevelLoaded()) return true;
        ObjectRecord& set = Data.ObjectTable[n];
        set.Attributes &= ~ObjectAttr::kCanBeTaken;
        set.Attributes |= ObjectAttr::kNotDetectable;
        if (!set.SoundWave.empty()) set.Attributes |= ObjectAttr::kSoundSignature;
    }
    return true;
}

void Use(KeyContext& key) {
    int32_t n = Input.InventoryItem;
    ObjectRecord& o = Data.ObjectTable[n];
    o.PositionX = World.PlayerX;
    o.PositionY = World.PlayerY;
    if (o.ObjectType == ObjectKind::kKey) {
        UseKey(n);
        return;
    }
    // The drop of a charge and the use chain may load another level, whose row n is not
    // the object used.
    const LevelLoadWatch watch;
    if (!UseByType(n)) return;
    // A null pointer stands for a level change and skips the use trigger, which would otherwise be
    // taken from the new level's row.
    const ObjectRecord* used = watch.LevelLoaded() ? nullptr : &Data.ObjectTable[n];
    if (used && (used->Attributes & ObjectAttr::kTriggerOnUse) && used->TriggerNumber > 0) {
        Up.RunTrigger(used->TriggerNumber, kSourceObject, n, ObjectAttr::kTriggerOnUse);
        // The load check is repeated because the trigger itself may have changed the level.
        // Clearing TriggerNumber makes the test above fail on later uses, so the trigger runs
        // once.
        if (!watch.LevelLoaded() && (Data.ObjectTable[n].Attributes & ObjectAttr::kTriggerOnceOnly))
            Data.ObjectTable[n].TriggerNumber = 0;
    }
    Input.InventoryMode = false;
    PlayPlain(Def.InventoryCloseSound);
    key.KeyCode = 0;
}

void Examine(KeyContext& key) {
    // The inventory stays open after an examine, and row 0, meaning no object chosen yet, runs
    // nothing.
    const int32_t n = Input.InventoryItem;
    if (n > 0 && (Data.ObjectTable[n].Attributes & ObjectAttr::kTriggerOnExamine))
        RunObjectEvent(n, ObjectAttr::kTriggerOnExamine);
    key.KeyCode = 0;
}

}  // namespace

void InventoryKeys(KeyContext& key) {
    switch (key.KeyCode) {
        case kKeyDown:
        case kKeyK:
            Browse(key, 1);
            break;
        case kKeyUp:
        case kKeyI:
            Browse(key, -1);
            break;
        case kKeyEnter:
        case kKeyU:
        case kKeyL:
        case kKeyRight:
            Use(key);
            break;
        case kKeyX:
            Examine(key);
            break;
        case kKeyD:
            // With nothing chosen there is no object to drop, but the inventory closes all the
            // same.
            if (Input.InventoryItem > 0) DropObject(Input.InventoryItem);
            CloseQueued();
            key.KeyCode = 0;
            break;
        case kKeyEscape:
            Input.InventoryMode = false;
            PlayPlain(Def.InventoryCloseSound);
            key.KeyCode = 0;
            break;
        // Any key without a case above closes the inventory and is used up by doing so.
        default:
            PlayPlain(Def.InventoryCloseSound);
            Input.InventoryMode = false;
            key.KeyCode = 0;
            break;
    }
}

}  // namespace vorrik
