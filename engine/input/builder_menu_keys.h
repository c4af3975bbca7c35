#pragma once
#include <cstdint>

#include "engine/input/builder_keys.h"

namespace vorrik {

// The builder's command list menus. A chosen row is not carried out by the menu: its key
// and modifiers are handed on through the Alt layer as if the designer had pressed them.

constexpr int32_t kFileMenuCode = 377;

struct HandedKey {
    int keyCode;
    int shift;
};
// The key that a menu's answer hands on: `topic` is the main menu's topic code (1 to 7, 9)
// or the file menu's code 377, `shift` the modifiers the key came with.
HandedKey MenuHandOnKey(int32_t topic, int32_t answer, int shift);

// Code 377: the level-file command menu.
BuilderEnd BuilderLevelFileMenu(KeyContext& key);
// Alt+U: the main builder menu.
BuilderEnd BuilderMainMenu(KeyContext& key);

}  // namespace vorrik
