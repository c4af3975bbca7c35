/*
 * Carries out what happens when the player touches a takeable object, and spreads items and wire
 * colours over the levels of a new game. PickUpObject first separates wire clues, which are only
 * read out, from objects that Take puts into the inventory; consumables then go through
 * ApplyEffect and lose their type. The taken-trigger comes last, so its chain sees the finished
 * pick-up.
 */
#include "engine/world/pickups.h"

#include <string>

#include "engine/audio/sound_queue.h"
#include "engine/base/numbers.h"
#include "engine/base/random.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/input/input_state.h"
#include "engine/platform/platform.h"
#include "engine/shell/engine_settings.h"
#include "engine/shell/shell.h"
#include "engine/shell/upcalls.h"
#include "engine/world/object_rows.h"
#include "engine/world/score.h"
#include "engine/world/world_state.h"

namespace vorrik {

namespace {

void Announce(const std::string& name) {
    QueueSound(name, Def.AnnounceVolume, -1, 0);
}

// The colour's own sound: "Greenw.wav" for green.
void AnnounceColour(int32_t colour) {
    Announce(Data.ColourGroupNames[colour] + "w.wav");
}

bool IsWafer(const ObjectRecord& o) {
    return o.ObjectType == ObjectKind::kDevice && o.Value1 <= 1;
}

bool IsWireClue(const ObjectRecord& o) {
    return o.ObjectType == ObjectKind::kDevice && o.Value1 == DeviceKind::kWireClue;
}

bool IsConsumable(const ObjectRecord& o) {
    switch (o.ObjectType) {
        case ObjectKind::kWeapon:
        case ObjectKind::kArmour:
        case ObjectKind::kAmmunition:
        case ObjectKind::kBattery:
            return true;
        default:
            return IsWafer(o);
    }
}

void AnnounceWireClue(int32_t i) {
    ObjectRecord& o = Data.ObjectTable[i];
    // Value2 holds the colour times 100 plus a number: 312 announces colour 3 and then 12. A
    // colour outside 1 to 4 returns before the object is blocked.
    double k = Int(o.Value2 / 100);
    if (k < 1 || k > 4) return;
    AnnounceColour(static_cast<int32_t>(k));
    SayNumber(static_cast<int32_t>(Int(o.Value2)) % 100, Def.AnnounceVolume, -1, 0);
    o.LocatorFocus = -1;
    // Keeps PlayerNear from repeating the clue on each pass until the player has been out of
    // hearing range.
    o.PickupBlocked = -1;
    if (!Def.LocatorStaysOn) World.ObjectLocatorOn = 0;
}

void Take(int32_t i) {
    ObjectRecord& o = Data.ObjectTable[i];
    if (IsWafer(o) && o.Value2 >= 1 && o.Value2 <= 4) AnnounceColour(RoundToInt32(o.Value2));
    Announce(o.NameWave);
    Announce(Def.TakenSound);
    // From here IsCarried holds for the object, so the objects pass gives it no turn beyond
    // releasing its sound.
    o.Attributes |= ObjectAttr::kInInventory;
    for (int32_t j = 1; j <= Data.ObjectCount; ++j)
        if (j != i) Data.ObjectTable[j].LocatorFocus = 0;
}

// The consumable's effect; false when a wafer without a colour stops the pick-up. A type
// or weapon number outside its table skips the effect alone.
bool ApplyEffect(int32_t i) {
    ObjectRecord& o = Data.ObjectTable[i];
    if (IsWafer(o)) {
        if (o.Value2 < 1 || o.Value2 > 4) {
            AskMsgBox("No value 2 for Object " + std::to_string(i), platform::kMbOkOnly,
                      Settings.ProgramTitle);
            // Take has already run, so the object stays in the inventory with its type, and its
            // taken-trigger does not run.
            return false;
        }
        int32_t colour = RoundToInt32(o.Value2);
        // Counted before the scoring, which may fail. The base score runs from 400 for colour 1
        // down to 100 for colour 4.
        Data.CollectedItemCounts[colour] += 1;
        // A score that cannot be reckoned leaves the wafer taken, unscored.
        SkipOnError([&] { AddScoreByDifficulty((5 - o.Value2) * 100); });
        return true;
    }
    SkipOnError([&] {
        switch (o.ObjectType) {
            case ObjectKind::kAmmunition:
                World.AmmoCounts[RoundToInt32(o.Value1)] += RoundToInt32(o.Value2);
                break;
            case ObjectKind::kBattery:
                if (RoundToInt32(o.Value1) == 1) World.BatteryCharge += RoundToInt32(o.Value2);
                break;
            case ObjectKind::kArmour:
                // Weaker armour changes nothing here, yet PickUpObject still uses it up.
                if (o.Value1 > Data.CurrentArmour) Data.CurrentArmour = RoundToInt32(o.Value1);
                break;
            case ObjectKind::kWeapon:
                World.WeaponCarried[RoundToInt32(o.Value1)] = -1;
                break;
            default:
                break;
        }
    });
    return true;
}

}  // namespace

void PickUpObject(int32_t i) {
    ObjectRecord& o = Data.ObjectTable[i];
    if (!(o.Attributes & ObjectAttr::kCanBeTaken) || Input.LevelBuildingMode) return;
    if (IsWireClue(o)) {
        AnnounceWireClue(i);
    } else {
        Take(i);
        if (IsConsumable(o)) {
            if (!ApplyEffect(i)) return;
            // Only the type is cleared: the row keeps its TriggerNumber and Attributes, which the
            // taken-trigger below needs.
            o.ObjectType = 0;
        }
    }
    if (o.TriggerNumber > 0 && (o.Attributes & ObjectAttr::kTriggerWhenTaken))
        RunObjectEvent(i, ObjectAttr::kTriggerWhenTaken);
}

void ScatterItemCounts() {
    const int32_t draws[] = {0, 2, 4, 8};
    for (int32_t group = 1; group <= 3; ++group) {
        for (int32_t k = 0; k < draws[group]; ++k) {
            auto level = static_cast<long>(Int(Rnd() * 8)) + 1;
            Data.ItemScatterTable[level][group] += 1;
        }
    }
    int32_t bag[] = {0, 1, 2, 4, 30};
    for (long level = 1; level <= kScatterLevels; ++level) {
        int32_t c = 0;
        do {
            // A colour drawn when its wires are gone is drawn again. The bag's 37 wires outnumber
            // the 8 levels, so the loop always has a colour left to find.
            c = static_cast<int32_t>(Int(Rnd() * 4)) + 1;
        } while (bag[c] == 0);
        bag[c] -= 1;
        Data.WireColours[level] = c;
    }
}

}  // namespace vorrik
