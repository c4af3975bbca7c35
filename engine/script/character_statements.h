#pragma once
#include <string>

#include "engine/script/script_compiler.h"

namespace vorrik {

// Character, system and level-flow statements: TELEPORTCHARACTER, CHANGELEVEL, ENDGAME, TELEPORT,
// SETCHARACTER, SETSYSTEM and SAVELEVEL.
void CompileCharacterStatement(const ScriptWords& words, ScriptRow& row, std::string& error);

}  // namespace vorrik
