/*
 * Holds what a weapon's hit does to particular targets: change its sound, cancel its damage or run
 * a trigger. SetWeaponHitRule fills the shared table in Triggers, ApplyWeaponHitRule carries out
 * the matching rules for a hit, and FindWeaponHitRule asks only about damage. The sign of the
 * stored weapon tells the two sorts of rule apart, and 0 marks a slot to reuse.
 */
#include "engine/triggers/weapon_hit_rules.h"

#include <cstdlib>

#include "engine/base/text.h"
#include "engine/data/data_state.h"
#include "engine/data/table_ops.h"
#include "engine/platform/platform.h"
#include "engine/shell/engine_settings.h"
#include "engine/shell/shell.h"
#include "engine/shell/upcalls.h"
#include "engine/triggers/trigger_state.h"
#include "engine/world/world_state.h"

namespace vorrik {

namespace {

// A rule sound that leaves the hit's own sound in place.
bool KeepsDefaultSound(const std::string& sound) {
    return sound.empty() || EqualsNoCase(sound, "DEFAULT");
}

}  // namespace

void SetWeaponHitRule(int32_t weapon, int32_t kind, int32_t number, const std::string& sound,
                      bool noDamage, int32_t trigger) {
    // Weapon 7 is stored as -7 when a trigger is given, so its sound rule and its trigger rule for
    // one target occupy separate slots.
    const int32_t stored = trigger != 0 ? -weapon : weapon;
    int32_t slot = 0;
    int32_t freeSlot = 0;
    for (int32_t i = 1; i <= Triggers.WeaponHitRuleCount; ++i) {
        const WeaponHitRule& r = Triggers.WeaponHitRules[i];
        if (r.Weapon == 0) freeSlot = i;
        // The player is a single target, so the number is ignored there.
        if (r.Weapon == stored && r.TargetKind == kind &&
            (kind == kHitPlayer || r.TargetNumber == number)) {
            slot = i;
            break;
        }
    }
    // An existing rule is replaced first, then a freed slot is reused, and only then does the
    // table grow.
    if (slot == 0) slot = freeSlot;
    if (slot == 0) {
        if (Triggers.WeaponHitRuleCount >= kMaxWeaponHitRules) {
            if (Settings.DeveloperMode)
                AskMsgBox(
                    "Error: Too many SetWeaponHit used. Max " + std::to_string(kMaxWeaponHitRules),
                    platform::kMbOkOnly | platform::kMbCritical, "Error");
            return;
        }
        slot = ++Triggers.WeaponHitRuleCount;
    }
    WeaponHitRule& r = Triggers.WeaponHitRules[slot];
    // DEFAULT without no-damage takes the rule away; for a sound rule so does an empty
    // sound, which is how scripts write DEFAULT.
    const bool removes = trigger == 0 ? KeepsDefaultSound(sound) : EqualsNoCase(sound, "DEFAULT");
    if (removes && !noDamage) {
        // The count stays as it is, since later slots may still hold rules.
        r.Weapon = 0;
        return;
    }
    r = WeaponHitRule{stored, kind, number, noDamage ? -1 : 0, sound, trigger};
}

void ApplyWeaponHitRule(int32_t weapon, int32_t kind, int32_t number, std::string& sound,
                        bool& noDamage) {
    noDamage = false;
    // Taken once, so rules that a chain adds past this count do not act on the current hit.
    const int32_t count = Triggers.WeaponHitRuleCount;
    // A rule's chain that loads another level ends the hit: the rules after it are that
    // level's.
    const LevelLoadWatch watch;
    for (int32_t i = 1; i <= count && i <= kMaxWeaponHitRules && !watch.LevelLoaded(); ++i) {
        // A trigger may change the table; the slot is read afresh each time.
        const WeaponHitRule r = Triggers.WeaponHitRules[i];
        if (r.Weapon == 0 || std::abs(r.Weapon) != weapon || r.TargetKind != kind) continue;
        // Region numbers are bit masks: a rule for 6 matches a hit on 2 but not on 8. Other
        // targets need the exact number.
        if (kind == kHitRegion ? (r.TargetNumber & number) == 0
                               : kind != kHitPlayer && r.TargetNumber != number)
            continue;
        if (r.Weapon < 0) {
            // The trigger gets a row number, looked up from the stored id; for player and region
            // hits it stays 0.
            int32_t source = 0;
            if (kind == kHitMonster) source = FindMonsterById(r.TargetNumber);
            if (kind == kHitObject) source = FindObjectById(r.TargetNumber);
            Up.RunTrigger(r.Trigger, kind, source, 0);
            continue;
        }
        // When several sound rules match, as overlapping region masks can, the last one decides
        // about damage.
        noDamage = r.NoDamage != 0;
        if (EqualsNoCase(r.Sound, "NOSOUND"))
            sound.clear();
        else if (!KeepsDefaultSound(r.Sound))
            sound = r.Sound;
    }
}

// Returns false when a no-damage rule covers the current shot on this target, and true when none
// does. A blast hit on the player follows the player's rules.
bool FindWeaponHitRule(int32_t kind, int32_t number) {
    if (kind == kHitPlayerBlast) kind = kHitPlayer;
    for (int32_t i = 1; i <= Triggers.WeaponHitRuleCount; ++i) {
        const WeaponHitRule& r = Triggers.WeaponHitRules[i];
        if (r.Weapon == 0 || r.Weapon != World.ShotWeapon || r.TargetKind != kind) continue;
        if (kind != kHitPlayer && r.TargetNumber != number) continue;
        if (r.NoDamage != 0) return false;
    }
    return true;
}

}  // namespace vorrik
