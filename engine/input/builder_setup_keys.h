#pragma once
#include "engine/input/builder_keys.h"

namespace vorrik {

// The builder's set-up commands: the set-up module runs with the streams paused, after a
// warning outside level-building mode; Alt+Shift+M and Alt+Shift+O run it on the template
// level and offer to keep its monsters and objects as the repositories.
BuilderEnd BuilderLevelSetup(KeyContext& key);           // Alt+P
BuilderEnd BuilderMonsterSetup(KeyContext& key);         // Alt+M, Alt+Shift+M
BuilderEnd BuilderClosestMonsterSetup(KeyContext& key);  // Alt+F
BuilderEnd BuilderWeaponSetup(KeyContext& key);          // Alt+W
BuilderEnd BuilderObjectSetup(KeyContext& key);          // Alt+O, Alt+Shift+O
BuilderEnd BuilderClosestObjectSetup(KeyContext& key);   // Alt+G

}  // namespace vorrik
