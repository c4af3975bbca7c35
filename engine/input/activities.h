#pragma once
#include "engine/input/key_dispatch.h"

namespace vorrik {

// The key handler's later layers and its activities, one entry per group. Each runs
// inside the handler's call; returning ends the handler unless noted.

// Weapon keys 201 to 299 and the fire key 6.
void WeaponKeyActivity(int activity, KeyContext& key);
// Options, save, sound help and high scores: 51, 54, 65, 66.
void MenuRequestActivity(int activity, KeyContext& key);
// Status, locator, scans, aim and alert keys: 53, 67, 69 to 76.
void AidKeyActivity(int activity, KeyContext& key);
// Information and announcements: 30 to 36, 44, 45, 47, 49, 57, 58, 999.
void InformationActivity(int activity, KeyContext& key);
// The inventory, using and examining objects, the level script's keys: 2, 3, 80,
// 100 to 179.
void UseActivity(int activity, KeyContext& key);
// Orientation and search aids: 37 to 39, 41, 43, 46, 48.
void OrientationActivity(int activity, KeyContext& key);
// Pause, volumes, sound reset, load, weapon menu, quit, exit, leave the level, help and
// the speech adjusters: 4, 7, 8, 40, 42, 52, 55, 56, 59, 68, 77 to 79.
void GameFlowActivity(int activity, KeyContext& key);
// Cheat-code entry and the cheat-code list: 50, 60.
void CheatActivity(int activity, KeyContext& key);

// The inventory's browse keys while InventoryMode is set.
void InventoryKeys(KeyContext& key);
// The level builder's Alt commands; true lets the handler go on with its later layers.
bool BuilderAltCommand(KeyContext& key);
// The builder's Space marking and move-by-cell keys in level-building mode; true lets
// the handler go on with the activity.
bool BuilderMapKeys(KeyContext& key);

}  // namespace vorrik
