#pragma once
#include <cstdint>

namespace vorrik {

// Object types with an engine meaning.
namespace ObjectKind {
constexpr int32_t kKey = 1;
constexpr int32_t kDoor = 2;
constexpr int32_t kTimedExplosive = 4;
constexpr int32_t kWeapon = 5;
constexpr int32_t kArmour = 6;
constexpr int32_t kHealing = 7;
constexpr int32_t kAmmunition = 9;
constexpr int32_t kBattery = 10;
constexpr int32_t kDevice = 12;
constexpr int32_t kSoundObject = 98;
constexpr int32_t kRemains = 99;
}  // namespace ObjectKind

// The player touches an object that can be taken: it is announced and goes into the
// inventory, a consumable (ammunition, battery, armour, weapon, wafer) takes effect and
// is used up, and the taken-trigger runs. A wire clue is announced only, never taken.
void PickUpObject(int32_t object);

// For a new game: spreads 2, 4 and 8 items of groups 1 to 3 over levels 1 to 8 (adding
// to what the table holds) and draws each level's wire colour from a bag of 1, 2, 4 and
// 30 wires of colours 1 to 4.
void ScatterItemCounts();

}  // namespace vorrik
