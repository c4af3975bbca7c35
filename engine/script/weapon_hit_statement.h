#pragma once
#include <string>

#include "engine/script/script_compiler.h"

namespace vorrik {

// Weapon-hit statements: SETWEAPONHIT.
void CompileSetWeaponHit(const ScriptWords& words, ScriptRow& row, std::string& error);

}  // namespace vorrik
