#include "engine/input/aid_keys.h"

#include <string>
#include <vector>

#include "engine/audio/audio_cues.h"
#include "engine/audio/sound_handles.h"
#include "engine/audio/sound_play.h"
#include "engine/audio/sound_queue.h"
#include "engine/base/numbers.h"
#include "engine/base/text.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/input/activities.h"
#include "engine/input/input_state.h"
#include "engine/input/report_helpers.h"
#include "engine/shell/shell.h"
#include "engine/shell/shell_state.h"
#include "engine/world/announcements.h"
#include "engine/world/object_rows.h"
#include "engine/world/world_state.h"

namespace vorrik {

namespace {

void ScanMenuKey() {
    StopSoundQ();
    // The menu's opening sound plays out before the menu takes the keys; no key may cut it.
    int32_t h = PlaySound(Def.InventoryOpenSound, 0, -1, 0, 0, 0);
    while (IsPlaying(h)) WaitPass(kWatchPass, nullptr);
    Input.ScanRequest = 3;
    Shell.Game.GamePlayOn = false;
}

void NextLocatorObject() {
    StopSoundQ();
    World.ObjectLocatorOn = -1;
    // A focus left from a longer table has no row to pass over.
    if (World.FocusedObject != 0 && Data.ObjectTable.Contains(World.FocusedObject))
        Data.ObjectTable[World.FocusedObject].LocatorFocus = -1;
    World.FocusMarksCleared = false;
}

void AlertSwitch() {
    Def.NearestMonsterAlert = !Def.NearestMonsterAlert;
    QueueAnnounced(Def.NearestMonsterAlert ? Def.OnSound : Def.OffSound);
}

// Moves the landing distance of a lobbed weapon one step; the limit is tested before the
// step, so the distance may end just past it.
void StepAimDistance(int activity) {
    const WeaponRecord* w = WeaponInHand();
    if (!w || (w->Flags & WeaponFlags::Lobbed) == 0) return;
    if (activity == kActivityAimShorter) {
        if (!(World.AimDistance > Def.AimDistanceStart)) return;
        World.AimDistance -= Def.AimDistanceStep;
    } else {
        if (!(World.AimDistance < w->Range)) return;
        World.AimDistance += Def.AimDistanceStep;
    }
    PlaySound(Def.AimSound, 0, -1, 0, 0, PlayCategory1 | PlayRestart);
    StopSoundQ();
    SayAnnounced(RoundToInt32(World.AimDistance * Def.CellSize));
}

void FocusedObjectWhere() {
    const ObjectRecord* o = FocusedObjectRow();
    if (!o) {
        PlayMenuBeep();
        return;
    }
    AnnounceDirection(o->PositionX, o->PositionY);
    SayAnnounced(RoundToInt32(FlatEdgeDistance(World.FocusedObject) * Def.CellSize));
}

void FocusedObjectWhat() {
    if (FocusedObjectRow()) {
        AnnounceFocusedObject(World.FocusedObject);
        return;
    }
    // With nothing in focus at all the beep starts twice over, telling it from a focus
    // whose object has gone.
    if (World.FocusedObject <= 0) PlaySound(Def.MenuBeepSound, 0, -1, 0, 0, 0);
    PlayMenuBeep();
}

// The carried objects grouped by name sound, in the order each name first appears.
struct CarriedName {
    std::string name;
    int32_t count = 0;
};

std::vector<CarriedName> CarriedNames() {
    std::vector<CarriedName> names;
    for (int32_t i = 1; i <= Data.ObjectCount; ++i) {
        const ObjectRecord& o = Data.ObjectTable[i];
        if ((o.Attributes & ObjectAttr::kInInventory) == 0 || o.ObjectType <= 0) continue;
        bool counted = false;
        for (CarriedName& c : names) {
            if (EqualsNoCase(c.name, o.NameWave)) {
                c.count += 1;
                counted = true;
                break;
            }
        }
        if (!counted) names.push_back({o.NameWave, 1});
    }
    return names;
}

void StatusReport() {
    QueueAnnounced(Def.HealthIntroSound);
    SayAnnounced(RoundToInt32(World.HitPoints / World.MaxHitPoints * 100));
    QueueAnnounced(Def.PercentSound);

    // A weapon number with no row has nothing to tell; the rest of the report still comes.
    if (const WeaponRecord* w = WeaponInHand()) {
        QueueAnnounced(Def.WeaponIntroSound);
        QueueAnnounced(w->NameWave);
        if (int32_t rounds = 0; AmmunitionInHand(rounds)) {
            QueueAnnounced(Def.AmmoIntroSound);
            SayAnnounced(rounds);
        }
    }

    QueueAnnounced(Def.ArmourIntroSound);
    QueueAnnounced(Data.CurrentArmour == 0 ? Def.NoneSound : Def.ArmourName[Data.CurrentArmour]);

    QueueAnnounced(Def.InventoryPromptSound);
    std::vector<CarriedName> names = CarriedNames();
    for (const CarriedName& c : names) {
        if (c.name.empty()) continue;
        QueueAnnounced(Def.ListItemSound);
        QueueAnnounced(c.name);
        if (c.count > 1) {
            QueueAnnounced(Def.QuantitySound);
            SayAnnounced(c.count);
        }
    }
    if (names.empty()) QueueAnnounced(Def.NoneSound);
}

}  // namespace

void AidKeyActivity(int activity, KeyContext&) {
    switch (activity) {
        case kActivityWideScan:
            Input.ScanRequest = 1;
            StopSoundQ();
            break;
        case kActivityNarrowScan:
            Input.ScanRequest = 2;
            StopSoundQ();
            break;
        case kActivityScanMenu:
            ScanMenuKey();
            break;
        case kActivityNextLocatorObject:
            NextLocatorObject();
            break;
        case kActivityAlertSwitch:
            AlertSwitch();
            break;
        case kActivityAimShorter:
        case kActivityAimLonger:
            StepAimDistance(activity);
            break;
        case kActivityFocusedObjectWhere:
            FocusedObjectWhere();
            break;
        case kActivityFocusedObjectWhat:
            FocusedObjectWhat();
            break;
        case kActivityStatusReport:
            StatusReport();
            break;
        default:
            break;
    }
}

}  // namespace vorrik
