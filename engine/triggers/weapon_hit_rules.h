#pragma once
#include <cstdint>
#include <string>

namespace vorrik {

// Target kinds of a weapon-hit rule.
constexpr int32_t kHitMonster = 1;
constexpr int32_t kHitObject = 2;
constexpr int32_t kHitRegion = 3;
constexpr int32_t kHitPlayerBlast = 4;
constexpr int32_t kHitPlayer = 5;

// Enters a rule: a sound and no-damage rule when trigger is 0, else a trigger rule (kept
// as minus the weapon). The same weapon, kind and target replace their rule; a freed slot
// is reused; a full table of 100 keeps what it has (a box says so in designer mode). A
// sound rule whose sound is empty or DEFAULT and that spares no damage removes its rule.
void SetWeaponHitRule(int32_t weapon, int32_t kind, int32_t number, const std::string& sound,
                      bool noDamage, int32_t trigger);

// A hit of `weapon` on a target: runs every matching trigger rule, and the last matching
// sound rule decides the sound (`sound` comes in as the hit's default, NOSOUND empties it,
// an empty or DEFAULT rule sound keeps it) and whether the hit does no damage. Region
// rules match a cell word sharing a bit with theirs.
void ApplyWeaponHitRule(int32_t weapon, int32_t kind, int32_t number, std::string& sound,
                        bool& noDamage);

// False when a no-damage rule of the current shot's weapon spares the target of a blast;
// kind 4 names the player as 5 does.
bool FindWeaponHitRule(int32_t kind, int32_t number);

}  // namespace vorrik
